#include "ui/edit_history.h"

namespace pelvoran {

EditHistory::EditHistory(std::function<EditState()> capture, RestoreEditState restore, bool& modified,
                         QObject* parent)
    : QObject(parent), capture_(std::move(capture)), modified_(modified)
{
    // A restored state is what the boxes show from then on: it is recorded already.
    restore_ = [this, restore = std::move(restore)](const EditState& state, const TileChange& change,
                                                    StepDirection direction, Replay replay) {
        recordedBoxes_ = state.settingsBoxes;
        restore(state, change, direction, replay);
    };
    saved_ = capture_();
    recordedBoxes_ = saved_.settingsBoxes;
    // Each step keeps only what it changed; the bound keeps a long session's history finite.
    stack_.setUndoLimit(kStepLimit);
}

void EditHistory::syncModified()
{
    if (!stack_.isClean() && capture_().sameContentAs(saved_))
        stack_.setClean();
    modified_ = !stack_.isClean();
}

void EditHistory::record(const QString& name, Replay replay, const EditState& before)
{
    EditState after = capture_();
    recordedBoxes_ = after.settingsBoxes;
    if (after.sameContentAs(before))
        return;
    stack_.push(new EditCommand(name, before, std::move(after), replay, restore_));
    syncModified();
}

void EditHistory::recordBoxEdits()
{
    EditState after = capture_();
    if (after.settingsBoxes == recordedBoxes_)
        return;
    EditState before = after;
    before.settingsBoxes = recordedBoxes_;
    QString name = command_name::settings;
    int changed = 0;
    for (size_t i = 0; i < recordedBoxes_.size(); ++i) {
        if (after.settingsBoxes[i] != recordedBoxes_[i]) {
            name = command_name::settingsBox(*kGeneralSettings[i]);
            ++changed;
        }
    }
    if (changed > 1)
        name = command_name::settings;
    recordedBoxes_ = after.settingsBoxes;
    stack_.push(new EditCommand(name, std::move(before), std::move(after), Replay::RenderAndRepaint, restore_));
    syncModified();
}

void EditHistory::undo()
{
    recordBoxEdits();
    stack_.undo();
    syncModified();
}

void EditHistory::redo()
{
    recordBoxEdits();
    stack_.redo();
    syncModified();
}

void EditHistory::startFresh()
{
    stack_.clear();
    saved_ = capture_();
    recordedBoxes_ = saved_.settingsBoxes;
    syncModified();
}

void EditHistory::markSaved()
{
    stack_.setClean();
    saved_ = capture_();
    syncModified();
}

} // namespace pelvoran
