#include "ui/undo_commands.h"

namespace pelvoran {

EditCommand::EditCommand(const QString& name, EditState before, EditState after, Replay replay,
                         RestoreEditState restore)
    : QUndoCommand(name), change_(TileChange::between(before.document, after.document)), before_(std::move(before)),
      after_(std::move(after)), replay_(replay), restore_(std::move(restore))
{
    before_.document = TileDocument{};
    after_.document = TileDocument{};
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
