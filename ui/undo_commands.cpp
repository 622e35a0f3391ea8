#include "ui/undo_commands.h"

namespace pelvoran {

EditCommand::EditCommand(const QString& name, EditState before, EditState after, Replay replay,
                         RestoreEditState restore)
    : QUndoCommand(name), before_(std::move(before)), after_(std::move(after)), replay_(replay),
      restore_(std::move(restore))
{
}

void EditCommand::undo() { restore_(before_, replay_); }

void EditCommand::redo()
{
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    restore_(after_, replay_);
}

} // namespace pelvoran
