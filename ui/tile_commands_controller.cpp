// The tile commands: each runs as one undoable step through the window's context.
#include "ui/tile_commands_controller.h"

#include "commands/workspace.h"
#include "document/messages.h"
#include "document/tile_rows.h"
#include "ui/dialogs.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/preview_pane.h"
#include "ui/qt_color.h"
#include "ui/tile_editor_panel.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_panel.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QLineEdit>
#include <algorithm>

namespace pelvoran {

// A drag reaches this class by two signals: rowMoveRequested carries one row and its destination,
// rowsMoveRequested a set of rows and the place for their first one. They end in moveTile() and
// dragTiles(), which announce the change to the model differently.
TileCommandsController::TileCommandsController(WindowContext context) : c_(std::move(context))
{
    connect(c_.editor.textBox(), &QLineEdit::returnPressed, this, &TileCommandsController::addTile);
    connect(c_.editor.heightBox(), &QLineEdit::returnPressed, this, &TileCommandsController::addTile);
    TileListView* list = c_.tiles.tileList();
    connect(list, &QAbstractItemView::doubleClicked, this, &TileCommandsController::loadTileAt);
    connect(list, &TileListView::rowMoveRequested, this, &TileCommandsController::dragTile);
    connect(list, &TileListView::rowsMoveRequested, this, &TileCommandsController::dragTiles);
}

// Both refusals return before the settings are taken and the box is emptied, so a refused text is
// still there for the user to correct.
std::optional<CurrentStyle> TileCommandsController::takeStyleForNewTile()
{
    QLineEdit* textBox = c_.editor.textBox();
    if (holdsLineBreak(textBox->text())) {
        c_.dialogs.showMessage(QString::fromUtf8(messages::kTileTextHasLineBreak));
        return std::nullopt;
    }
    // Nothing comes back only when the text fails to convert to CP932, which is why the message
    // can name the first character that does not fit. The style holds its own copy of the text, so
    // emptying the box below does not affect it.
    std::optional<CurrentStyle> style = c_.editor.currentStyle();
    if (!style) {
        c_.dialogs.showMessage(
            QString::fromStdString(messages::tileTextNotCp932(firstUnrepresentable(textBox->text()).toStdString())));
        return style;
    }
    c_.takeSettingsFromControls();
    // setText, not clear(): the box's typing history ends with the tile, so that the next
    // Ctrl+Z there undoes the command.
    textBox->setText(QString());
    return style;
}

// The row is checked before the text box is touched: with -1 no message appears and the typed text
// stays.
std::optional<TileCommandsController::RowAndStyle> TileCommandsController::takeStyleForRow(int selected)
{
    if (selected == -1)
        return std::nullopt;
    const std::optional<CurrentStyle> style = takeStyleForNewTile();
    if (!style)
        return std::nullopt;
    return RowAndStyle{selected, *style};
}

void TileCommandsController::addTile()
{
    // The lambda returns early on a refused text, but returnToTextBox() stands outside it and runs
    // either way.
    c_.runRecorded(command_name::add, Replay::RenderAndRepaint, [this] {
        const std::optional<CurrentStyle> style = takeStyleForNewTile();
        if (!style)
            return;
        // Announced only once the style is accepted; an earlier announcement followed by a refusal
        // would leave the list one row ahead of the document.
        c_.tiles.model().aboutToAppend();
        c_.workspace.addTile(*style, c_.preview);
        PreviewArea* area = c_.previewPane.previewArea();
        // Columns count from 0, so a strip 500 wide ends at column 499. The width is read after
        // the addition, to reach the new tile's end.
        area->ensureStripColumnVisible(area->stripWidth() - 1);
    });
    returnToTextBox();
}

void TileCommandsController::returnToTextBox()
{
    // The next character typed goes to the next tile, or replaces a text that was refused.
    c_.editor.textBox()->setFocus(Qt::OtherFocusReason);
    c_.editor.textBox()->selectAll();
}

void TileCommandsController::insertTile()
{
    c_.runRecorded(command_name::insert, Replay::RenderAndRepaint, [this] {
        const std::optional<RowAndStyle> target = takeStyleForRow(c_.tiles.tileList()->selectedRow());
        if (!target)
            return;
        // The view moves the selection with the inserted row: the selected tile stays selected.
        c_.tiles.model().aboutToInsert(target->row);
        c_.workspace.insertTile(target->row, target->style, c_.preview);
    });
    returnToTextBox();
}

void TileCommandsController::deleteTile()
{
    c_.runRecorded(command_name::remove, Replay::RenderAndRepaint, [this] {
        TileListView* list = c_.tiles.tileList();
        // This copy of the rows is needed because the selection is cleared before the tiles are
        // removed.
        const std::vector<int> selected = list->selectedRows();
        if (selected.empty())
            return;
        c_.takeSettingsFromControls();
        if (selected.size() == 1) {
            c_.tiles.model().aboutToRemove(selected.front());
            list->clearSelectedRow();
            c_.workspace.deleteTile(selected.front(), c_.preview);
            return;
        }
        // Every selected tile, as one step; afterwards no row is selected.
        list->clearSelectedRow();
        c_.tiles.model().aboutToRemoveRows(selected);
        // removeTiles() is handed only the document, so showEdit() has to follow to bring the
        // preview up to date.
        removeTiles(c_.workspace.document, selected);
        c_.workspace.showEdit(c_.preview);
    });
}

void TileCommandsController::undo() { c_.history.undo(); }

void TileCommandsController::redo() { c_.history.redo(); }

// Runs through runCommand, not runRecorded, since it fills the controls and leaves the document
// alone. The text is set separately because the panel's showTileStyle() leaves it out.
void TileCommandsController::loadSelectedTile()
{
    c_.runCommand([this] {
        const int selected = c_.tiles.tileList()->currentRow();
        if (selected == -1)
            return;
        const CurrentStyle style = CurrentStyle::ofTile(c_.workspace.document, selected);
        c_.editor.textBox()->setText(qStringOfCp932(style.text));
        c_.showTileStyleInControls(style);
    });
}

void TileCommandsController::replaceSelectedTile()
{
    c_.runRecorded(command_name::replace, Replay::RenderAndRepaint, [this] {
        const std::optional<RowAndStyle> target = takeStyleForRow(c_.tiles.tileList()->currentRow());
        if (!target)
            return;
        c_.workspace.replaceTile(target->row, target->style, c_.preview);
        // The number of rows stays the same and nothing was announced to the model, so the view is
        // asked to repaint itself to show the new entry.
        c_.tiles.tileList()->viewport()->update();
    });
}

// The row is selected first because loadSelectedTile() takes no argument and reads the list's
// current row.
void TileCommandsController::loadTileAt(const QModelIndex& index)
{
    c_.tiles.tileList()->selectRow(index.row());
    loadSelectedTile();
}

void TileCommandsController::moveSelectedTileUp() { moveSelectedTile(-1); }

void TileCommandsController::moveSelectedTileDown() { moveSelectedTile(1); }

void TileCommandsController::dragTile(int from, int to) { moveTile(from, to, command_name::move); }

void TileCommandsController::moveSelectedTile(int step)
{
    const std::vector<int> rows = c_.tiles.tileList()->selectedRows();
    // Checked before any step is started, so a move that cannot be made records nothing.
    if (!canMoveTilesBy(c_.workspace.document, rows, step))
        return;
    if (rows.size() == 1) {
        moveTile(rows.front(), rows.front() + step, step < 0 ? command_name::moveUp : command_name::moveDown);
        return;
    }
    const int current = c_.tiles.tileList()->currentRow();
    c_.runRecorded(step < 0 ? command_name::moveUp : command_name::moveDown, Replay::RenderAndRepaint,
                   [this, rows, step, current] {
                       c_.takeSettingsFromControls();
                       // The span covers the rows' old and new places. Rows 2, 3 and 5 moved by -1
                       // give first 1 and last 5; moved by +1 they give first 2 and last 6.
                       const int first = rows.front() + std::min(step, 0);
                       const int last = rows.back() + std::max(step, 0);
                       // Equal counts before and after mean that no row comes or goes: the rows in
                       // the span are only repainted. The model does not carry the selection along
                       // here, so selectRows() sets it again below.
                       c_.tiles.model().aboutToReplaceRows(first, last - first + 1, last - first + 1);
                       const std::vector<int> moved = moveTilesBy(c_.workspace.document, rows, step);
                       c_.tiles.tileList()->selectRows(moved, current + step);
                       c_.workspace.showEdit(c_.preview);
                   });
}

// Both arguments are row indexes, `to` being where the tile stands afterwards; with 5 tiles each
// must lie in 0 to 4. Equal or outside values return before a step is recorded.
void TileCommandsController::moveTile(int from, int to, const QString& commandName)
{
    const int count = c_.workspace.document.tileCount();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    c_.runRecorded(commandName, Replay::RenderAndRepaint, [this, from, to] {
        c_.takeSettingsFromControls();
        // The list moves the row, and with it the selection, before the render repaints it.
        c_.tiles.model().aboutToMove(from, to);
        c_.workspace.moveTile(from, to, c_.preview);
    });
}

// `target` is the row the first dragged tile is to take, with the others right behind it. The
// whole block must fit: of 10 tiles, 3 rows can go to target 7 at most, since 7 + 3 = 10.
void TileCommandsController::dragTiles(const std::vector<int>& rows, int target)
{
    if (rows.empty() || target < 0 || target + static_cast<int>(rows.size()) > c_.workspace.document.tileCount())
        return;
    const int current = c_.tiles.tileList()->currentRow();
    c_.runRecorded(command_name::move, Replay::RenderAndRepaint, [this, rows, target, current] {
        c_.takeSettingsFromControls();
        const int count = static_cast<int>(rows.size());
        // `rows` must be ascending, as its ends stand for its lowest and highest row. Rows 1 and 4
        // dragged to target 6 span 1 to 7; dragged to target 0 they span 0 to 4.
        const int first = std::min(rows.front(), target);
        const int last = std::max(rows.back(), target + count - 1);
        c_.tiles.model().aboutToReplaceRows(first, last - first + 1, last - first + 1);
        const std::vector<int> moved = moveTilesTo(c_.workspace.document, rows, target);
        // The current row follows its tile by position: if it was the second of `rows`, it becomes
        // the second of `moved`. When it was not among the dragged rows, -1 is passed instead.
        const auto at = std::find(rows.begin(), rows.end(), current);
        c_.tiles.tileList()->selectRows(moved,
                                        at == rows.end() ? -1 : moved[static_cast<std::size_t>(at - rows.begin())]);
        c_.workspace.showEdit(c_.preview);
    });
}

} // namespace pelvoran
