// The undoable steps: the history, what a step records and restores, running a command as
// one step, the keys of editing, and every command's enabled state.
#include "ui/main_window.h"

#include "ui/edit_history.h"
#include "ui/editing_keys.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_commands.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>

namespace pelvoran {
// Needs the panels and the menus already built: it connects to the list's model and selection, and
// the closing updateEditActions() writes to the command items. The history holds no window state
// itself; it reads it through editState() and puts it back through restoreEditState().
void MainWindow::setUpEditing()
{
    history_ = std::make_unique<EditHistory>(
        [this] { return editState(); },
        [this](const EditState& state, const TileChange& change, StepDirection direction, Replay replay) {
            restoreEditState(state, change, direction, replay);
        },
        workspace.modified);

    auto* keys = new EditingKeyPriority(this);
    for (QLineEdit* box : textBoxes())
        keys->watch(box);
    keys->watch(editor_->shapeBox());
    // A finished edit of a settings box is one undoable step.
    for (QLineEdit* box : general_->boxes())
        connect(box, &QLineEdit::editingFinished, history_.get(), &EditHistory::recordBoxEdits);

    // The selection's signal alone is not enough. A model reset clears the selection without
    // emitting it, a move changes which row is first or last, and an insert or removal changes the
    // tile count that canMoveDown and the status bar use.
    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::modelReset, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsMoved, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsInserted, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsRemoved, this, &MainWindow::updateEditActions);
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &MainWindow::updateEditActions);
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, &MainWindow::updateEditActions);
    updateEditActions();
}

// Call it while the panels and the history still exist, since both are dereferenced to collect the
// senders.
void MainWindow::tearDownEditing()
{
    std::vector<QObject*> senders{editor_->textBox(), tiles_->tileList(), tiles_->tileList()->model(), tiles_->tileList()->selectionModel(), &history_->stack()};
    for (QLineEdit* box : general_->boxes())
        senders.push_back(box);
    const QObject* receivers[] = {this, history_.get(), files_.get(), tileCommands_.get(), settings_.get()};
    // A receiver not yet made must be skipped: to disconnect(), a null receiver means every
    // receiver, which would also cut Qt's own links between the view, its model and its selection.
    for (QObject* sender : senders)
        for (const QObject* receiver : receivers)
            if (receiver)
                disconnect(sender, nullptr, receiver, nullptr);
}

// Works everything out afresh from the current state, so the signals that lead here may come in
// any order or more than once. The clipboard and the history may still be null; the list and
// commands_ may not.
void MainWindow::updateEditActions()
{
    const std::vector<int> selected = tiles_->tileList()->selectedRows();
    const int tiles = tiles_->tileList()->model()->rowCount();
    CommandState state;
    state.rowsSelected = !selected.empty();
    state.tilesSelected = tiles_->tileList()->selectionModel()->hasSelection();
    // Relies on selectedRows() being in ascending order. With 5 tiles, rows 1 and 3 can move both
    // ways; rows 1 and 4 cannot move down, as 4 + 1 is not below 5. The rowsSelected test keeps
    // front() and back() off an empty vector.
    state.canMoveUp = state.rowsSelected && selected.front() > 0;
    state.canMoveDown = state.rowsSelected && selected.back() + 1 < tiles;
    state.styleCopied = clipboard_ && clipboard_->hasCopiedStyle();
    state.stripRendered = workspace.renderer.resultBitmap().pixels() != nullptr;
    const QUndoStack* stack = history_ ? &history_->stack() : nullptr;
    state.canUndo = stack && stack->canUndo();
    state.canRedo = stack && stack->canRedo();
    commands_->update(state);
    // canUndo is true only with a stack, so undoText() is never reached through a null pointer.
    command(CommandId::Undo)->setText(
        commandCaption(commandRow(CommandId::Undo), state.canUndo ? stack->undoText() : QString()));
    command(CommandId::Redo)->setText(
        commandCaption(commandRow(CommandId::Redo), state.canRedo ? stack->redoText() : QString()));
    updateStatusBar();
}

EditState MainWindow::editState() const
{
    EditState state;
    state.document = workspace.document;
    const auto boxes = general_->boxes();
    // Box i pairs with settingsBoxes[i] here and in restoreEditState(), so both must keep the same
    // count and order. The raw text is kept, not a parsed number.
    for (size_t i = 0; i < boxes.size(); ++i)
        state.settingsBoxes[i] = boxes[i]->text();
    state.backgroundColor = general_->backgroundColorChooser.color;
    state.selectedRows = tiles_->tileList()->selectedRows();
    state.currentRow = tiles_->tileList()->currentRow();
    return state;
}

// The document is moved by the change alone, not copied from state.document, so it must stand on
// the opposite side of the step when this is called.
void MainWindow::restoreEditState(const EditState& state, const TileChange& change, StepDirection direction,
                                  Replay replay)
{
    // Only the rows the step changed are announced to the list, which repaints just those; a
    // settings step leaves the list where it was scrolled.
    if (!change.empty()) {
        // For a step that inserted one tile, undo goes from 1 row to 0 and redo from 0 to 1. The
        // model is told before the document changes.
        const bool undoing = direction == StepDirection::Undo;
        const int now = undoing ? change.rowsAfter() : change.rowsBefore();
        const int then = undoing ? change.rowsBefore() : change.rowsAfter();
        tiles_->model().aboutToReplaceRows(change.firstRow(), now, then);
        if (undoing)
            change.revert(workspace.document);
        else
            change.apply(workspace.document);
    }
    // setText() does not emit editingFinished, so filling the boxes records no new step.
    const auto boxes = general_->boxes();
    for (size_t i = 0; i < state.settingsBoxes.size(); ++i)
        boxes[i]->setText(state.settingsBoxes[i]);
    general_->backgroundColorChooser.color = state.backgroundColor;
    workspace.settings.backgroundColor = state.backgroundColor;
    // The row numbers belong to the restored document, so the selection follows the tile change.
    tiles_->tileList()->selectRows(state.selectedRows, state.currentRow);
    // The settings are read back from the boxes just filled before rendering uses them. A
    // SystemError here is reported, but the restored tiles stay.
    runCommand([this, replay] {
        settings_->takeSettingsFromControls();
        if (replay == Replay::RenderAndRepaint)
            workspace.render(*preview_);
        if (replay != Replay::Nothing)
            paintPreview();
    });
    updateEditActions();
}

void MainWindow::runRecorded(const QString& name, Replay replay, const std::function<void()>& command)
{
    // A box edit still pending becomes its own step first, so undoing this command does not take
    // it back too.
    history_->recordBoxEdits();
    const EditState before = editState();
    bool finished = false;
    // A command that returns early, such as on a cancelled chooser, still counts as finished; only
    // an exception leaves the flag false.
    runCommand([&] {
        command();
        finished = true;
    });
    // A failed command's steps stay done but are no step of their own: Modified is not set.
    if (finished)
        history_->record(name, replay, before);
    updateEditActions();
}

} // namespace pelvoran
