/*
 * Keeps one user action as a tile change plus the remaining state on either side, and hands one
 * side to the restore callback on undo or redo.
 */
#include "ui/undo_commands.h"

namespace pelvoran {

namespace {

void dropDocument(EditState& state)
{
    const TileDocument dropped = std::move(state.document);
    state.document = TileDocument{};
}

} // namespace

// change_ is declared before before_ and after_, so it is computed while both documents are still
// whole.
EditCommand::EditCommand(const QString& name, EditState before, EditState after, Replay replay,
                         RestoreEditState restore)
    : QUndoCommand(name), change_(TileChange::between(before.document, after.document)), before_(std::move(before)),
      after_(std::move(after)), replay_(replay), restore_(std::move(restore))
{
    // Moved out, not assigned over: assigning an empty text keeps the old text's buffer.
    dropDocument(before_);
    dropDocument(after_);
}

void EditCommand::undo() { restore_(before_, change_, StepDirection::Undo, replay_); }

void EditCommand::redo()
{
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    restore_(after_, change_, StepDirection::Redo, replay_);
}

} // namespace pelvoran
