// Editing beyond the tile operations: the edit menu, undo and redo, a tile back into the
// editing controls, replacing and moving tiles, copying the strip, and the keys of editing.
#include "ui/main_window.h"

#include "document/cp932.h"
#include "document/tile_rows.h"
#include "files/line_file.h"
#include "files/svg_file.h"
#include "ui/clipboard_svg.h"
#include "ui/edit_history.h"
#include "ui/editing_keys.h"
#include "ui/file_drop.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/settings_render_trigger.h"
#include "ui/surface_image.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_commands.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {
void MainWindow::setUpEditing()
{
    history_ = std::make_unique<EditHistory>(
        [this] { return editState(); },
        [this](const EditState& state, const TileChange& change, StepDirection direction, Replay replay) {
            restoreEditState(state, change, direction, replay);
        },
        workspace.modified);
    recentFiles_ = std::make_unique<RecentFiles>();
    fillRecentFilesMenu();

    auto* keys = new EditingKeyPriority(this);
    for (QLineEdit* box : textBoxes())
        keys->watch(box);
    keys->watch(editor_->shapeBox());
    connect(editor_->textBox(), &QLineEdit::returnPressed, this, &MainWindow::addTile);
    connect(editor_->heightBox(), &QLineEdit::returnPressed, this, &MainWindow::addTile);
    // A finished edit of a settings box is one undoable step.
    for (QLineEdit* box : settingsBoxes())
        connect(box, &QLineEdit::editingFinished, history_.get(), &EditHistory::recordBoxEdits);

    connect(tiles_->tileList(), &QAbstractItemView::doubleClicked, this, &MainWindow::loadTileAt);
    connect(tiles_->tileList(), &TileListView::rowMoveRequested, this, &MainWindow::dragTile);
    connect(tiles_->tileList(), &TileListView::rowsMoveRequested, this, &MainWindow::dragTiles);

    auto* drops = new FileDropCatcher([this](const QList<QUrl>& urls) { openDroppedFiles(urls); }, this);
    drops->watch(this);
    for (QLineEdit* box : textBoxes())
        drops->watch(box);
    drops->watch(tiles_->tileList()->viewport());

    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::modelReset, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsMoved, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsInserted, this, &MainWindow::updateEditActions);
    connect(tiles_->tileList()->model(), &QAbstractItemModel::rowsRemoved, this, &MainWindow::updateEditActions);
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &MainWindow::updateEditActions);
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, &MainWindow::updateEditActions);
    // The caption's modified mark is Modified, which is "the history is not at its clean point".
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, &MainWindow::updateCaption);
    updateEditActions();
}

void MainWindow::tearDownEditing()
{
    std::vector<QObject*> senders{editor_->textBox(), tiles_->tileList(), tiles_->tileList()->model(), tiles_->tileList()->selectionModel(), &history_->stack()};
    for (QLineEdit* box : settingsBoxes())
        senders.push_back(box);
    for (QObject* sender : senders) {
        disconnect(sender, nullptr, this, nullptr);
        disconnect(sender, nullptr, history_.get(), nullptr);
        if (settingsRender_)
            disconnect(sender, nullptr, settingsRender_, nullptr);
    }
}

void MainWindow::updateEditActions()
{
    const std::vector<int> selected = tiles_->tileList()->selectedRows();
    const int tiles = tiles_->tileList()->model()->rowCount();
    CommandState state;
    state.rowsSelected = !selected.empty();
    state.tilesSelected = tiles_->tileList()->selectionModel()->hasSelection();
    state.canMoveUp = state.rowsSelected && selected.front() > 0;
    state.canMoveDown = state.rowsSelected && selected.back() + 1 < tiles;
    state.styleCopied = clipboard_ && clipboard_->hasCopiedStyle();
    state.stripRendered = workspace.renderer.resultBitmap().pixels() != nullptr;
    const QUndoStack* stack = history_ ? &history_->stack() : nullptr;
    state.canUndo = stack && stack->canUndo();
    state.canRedo = stack && stack->canRedo();
    commands_->update(state);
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
    const auto boxes = settingsBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        state.settingsBoxes[i] = boxes[i]->text();
    state.backgroundColor = backgroundColorChooser.color;
    state.selectedRows = tiles_->tileList()->selectedRows();
    state.currentRow = tiles_->tileList()->currentRow();
    return state;
}

void MainWindow::restoreEditState(const EditState& state, const TileChange& change, StepDirection direction,
                                  Replay replay)
{
    // Only the rows the step changed are announced to the list, which repaints just those; a
    // settings step leaves the list where it was scrolled.
    if (!change.empty()) {
        const bool undoing = direction == StepDirection::Undo;
        const int now = undoing ? change.rowsAfter() : change.rowsBefore();
        const int then = undoing ? change.rowsBefore() : change.rowsAfter();
        tiles_->model().aboutToReplaceRows(change.firstRow(), now, then);
        if (undoing)
            change.revert(workspace.document);
        else
            change.apply(workspace.document);
    }
    const auto boxes = settingsBoxes();
    for (size_t i = 0; i < state.settingsBoxes.size(); ++i)
        boxes[i]->setText(state.settingsBoxes[i]);
    backgroundColorChooser.color = state.backgroundColor;
    workspace.settings.backgroundColor = state.backgroundColor;
    tiles_->tileList()->selectRows(state.selectedRows, state.currentRow);
    runCommand([this, replay] {
        takeSettingsFromControls();
        if (replay == Replay::RenderAndRepaint)
            workspace.render(*preview_);
        if (replay != Replay::Nothing)
            paintPreview();
    });
    updateEditActions();
}

void MainWindow::runRecorded(const QString& name, Replay replay, const std::function<void()>& command)
{
    history_->recordBoxEdits();
    const EditState before = editState();
    bool finished = false;
    runCommand([&] {
        command();
        finished = true;
    });
    // A failed command's steps stay done but are no step of their own: Modified is not set.
    if (finished)
        history_->record(name, replay, before);
    updateEditActions();
}

void MainWindow::undo() { history_->undo(); }

void MainWindow::redo() { history_->redo(); }

void MainWindow::loadSelectedTile()
{
    runCommand([this] {
        const int selected = tiles_->tileList()->currentRow();
        if (selected == -1)
            return;
        const CurrentStyle style = CurrentStyle::ofTile(workspace.document, selected);
        editor_->textBox()->setText(qStringOfCp932(style.text));
        showTileStyleInControls(style);
    });
}

void MainWindow::replaceSelectedTile()
{
    runRecorded(command_name::replace, Replay::RenderAndRepaint, [this] {
        const std::optional<RowAndStyle> target = takeStyleForRow(tiles_->tileList()->currentRow());
        if (!target)
            return;
        workspace.replaceTile(target->row, target->style, *preview_);
        tiles_->tileList()->viewport()->update();
    });
}

void MainWindow::loadTileAt(const QModelIndex& index)
{
    tiles_->tileList()->selectRow(index.row());
    loadSelectedTile();
}

void MainWindow::moveSelectedTileUp() { moveSelectedTile(-1); }

void MainWindow::moveSelectedTileDown() { moveSelectedTile(1); }

void MainWindow::dragTile(int from, int to) { moveTile(from, to, command_name::move); }

void MainWindow::moveSelectedTile(int step)
{
    const std::vector<int> rows = tiles_->tileList()->selectedRows();
    if (!canMoveTilesBy(workspace.document, rows, step))
        return;
    if (rows.size() == 1) {
        moveTile(rows.front(), rows.front() + step, step < 0 ? command_name::moveUp : command_name::moveDown);
        return;
    }
    const int current = tiles_->tileList()->currentRow();
    runRecorded(step < 0 ? command_name::moveUp : command_name::moveDown, Replay::RenderAndRepaint,
                [this, rows, step, current] {
                    takeSettingsFromControls();
                    const int first = rows.front() + std::min(step, 0);
                    const int last = rows.back() + std::max(step, 0);
                    tiles_->model().aboutToReplaceRows(first, last - first + 1, last - first + 1);
                    const std::vector<int> moved = moveTilesBy(workspace.document, rows, step);
                    tiles_->tileList()->selectRows(moved, current + step);
                    workspace.showEdit(*preview_);
                });
}

void MainWindow::moveTile(int from, int to, const QString& commandName)
{
    if (from == to || from < 0 || to < 0 || from >= workspace.document.tileCount()
        || to >= workspace.document.tileCount())
        return;
    runRecorded(commandName, Replay::RenderAndRepaint, [this, from, to] {
        takeSettingsFromControls();
        // The list moves the row, and with it the selection, before the render repaints it.
        tiles_->model().aboutToMove(from, to);
        workspace.moveTile(from, to, *preview_);
    });
}

void MainWindow::dragTiles(const std::vector<int>& rows, int target)
{
    if (rows.empty() || target < 0 || target + static_cast<int>(rows.size()) > workspace.document.tileCount())
        return;
    const int current = tiles_->tileList()->currentRow();
    runRecorded(command_name::move, Replay::RenderAndRepaint, [this, rows, target, current] {
        takeSettingsFromControls();
        const int count = static_cast<int>(rows.size());
        const int first = std::min(rows.front(), target);
        const int last = std::max(rows.back(), target + count - 1);
        tiles_->model().aboutToReplaceRows(first, last - first + 1, last - first + 1);
        const std::vector<int> moved = moveTilesTo(workspace.document, rows, target);
        const auto at = std::find(rows.begin(), rows.end(), current);
        tiles_->tileList()->selectRows(moved, at == rows.end() ? -1 : moved[static_cast<std::size_t>(at - rows.begin())]);
        workspace.showEdit(*preview_);
    });
}

void MainWindow::copyImage()
{
    runCommand([this] {
        const StripRenderer& renderer = workspace.renderer;
        const QImage image = surfaceImage(renderer.resultBitmap()).copy();
        if (image.isNull())
            return;
        auto data = std::make_unique<QMimeData>();
        data->setImageData(image);
        data->setData(QStringLiteral("image/svg+xml"), clipboardSvg(renderer));
        QGuiApplication::clipboard()->setMimeData(data.release());
    });
}

} // namespace pelvoran
