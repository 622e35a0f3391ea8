/*
 * Turns edits into undo steps by comparing a captured state from before with one from after, and
 * writes the caller's modified flag from the stack's clean mark. Box edits not yet recorded show
 * up as a difference from recordedBoxes_, so undo and redo turn them into a step first. Whatever
 * pushes a step or moves through the stack ends in syncModified.
 */
#include "ui/edit_history.h"

#include <algorithm>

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
    const EditState start = capture_();
    recordedBoxes_ = start.settingsBoxes;
    keepSavedSettings(start);
    // Each step keeps only what it changed; the bound keeps a long session's history finite.
    stack_.setUndoLimit(kStepLimit);
}

void EditHistory::keepSavedSettings(const EditState& state)
{
    savedBoxes_ = state.settingsBoxes;
    savedBackground_ = state.backgroundColor;
}

// Walks the steps between the clean index and the current one, in either direction: clean 2 and
// now 4, or the reverse, checks steps 2 and 3. A negative clean index means the saved state can no
// longer be reached.
bool EditHistory::onlySettingsChangedSinceClean() const
{
    const int clean = stack_.cleanIndex();
    if (clean < 0)
        return false;
    const int now = stack_.index();
    for (int i = std::min(clean, now); i < std::max(clean, now); ++i) {
        const auto* step = dynamic_cast<const EditCommand*>(stack_.command(i));
        if (!step || step->changesTiles())
            return false;
    }
    return true;
}

void EditHistory::syncModified()
{
    // Setting a box from 10 to 12 and back to 10 leaves two steps but the saved values, so the
    // clean mark moves here.
    if (!stack_.isClean() && onlySettingsChangedSinceClean()) {
        const EditState now = capture_();
        if (now.settingsBoxes == savedBoxes_ && now.backgroundColor == savedBackground_)
            stack_.setClean();
    }
    modified_ = !stack_.isClean();
}

// Returns nullptr when nothing changed; otherwise the stack owns the returned step.
const EditCommand* EditHistory::record(const QString& name, Replay replay, const EditState& before)
{
    EditState after = capture_();
    recordedBoxes_ = after.settingsBoxes;
    if (after.sameContentAs(before))
        return nullptr;
    auto* step = new EditCommand(name, before, std::move(after), replay, restore_);
    stack_.push(step);
    syncModified();
    return step;
}

void EditHistory::recordBoxEdits()
{
    EditState after = capture_();
    if (after.settingsBoxes == recordedBoxes_)
        return;
    // Only the boxes differ between the two states, so the step holds nothing else.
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
    // A step pushed here discards the steps that could be redone, so the redo below then does
    // nothing.
    recordBoxEdits();
    stack_.redo();
    syncModified();
}

void EditHistory::startFresh()
{
    stack_.clear();
    const EditState fresh = capture_();
    recordedBoxes_ = fresh.settingsBoxes;
    keepSavedSettings(fresh);
    syncModified();
}

void EditHistory::markSaved()
{
    stack_.setClean();
    keepSavedSettings(capture_());
    syncModified();
}

} // namespace pelvoran
