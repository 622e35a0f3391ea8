// The editing commands: Add, Insert, Delete, New, the colour and font choosers, the refresh.
#include "ui/main_window.h"

#include "document/tile_rows.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

void MainWindow::addTile()
{
    runRecorded(command_name::add, Replay::RenderAndRepaint, [this] {
        const std::optional<CurrentStyle> style = takeStyleForNewTile();
        if (!style)
            return;
        tiles_->model().aboutToAppend();
        workspace.addTile(*style, *preview_);
        previewPane_->previewArea()->ensureStripColumnVisible(previewPane_->previewArea()->stripWidth() - 1);
    });
    returnToTextBox();
}

void MainWindow::returnToTextBox()
{
    // The next character typed goes to the next tile, or replaces a text that was refused.
    editor_->textBox()->setFocus(Qt::OtherFocusReason);
    editor_->textBox()->selectAll();
}

void MainWindow::insertTile()
{
    runRecorded(command_name::insert, Replay::RenderAndRepaint, [this] {
        const std::optional<RowAndStyle> target = takeStyleForRow(tiles_->tileList()->selectedRow());
        if (!target)
            return;
        // The view moves the selection with the inserted row: the selected tile stays selected.
        tiles_->model().aboutToInsert(target->row);
        workspace.insertTile(target->row, target->style, *preview_);
    });
    returnToTextBox();
}

void MainWindow::deleteTile()
{
    runRecorded(command_name::remove, Replay::RenderAndRepaint, [this] {
        const std::vector<int> selected = tiles_->tileList()->selectedRows();
        if (selected.empty())
            return;
        takeSettingsFromControls();
        if (selected.size() == 1) {
            tiles_->model().aboutToRemove(selected.front());
            tiles_->tileList()->clearSelectedRow();
            workspace.deleteTile(selected.front(), *preview_);
            return;
        }
        // Every selected tile, as one step; afterwards no row is selected.
        tiles_->tileList()->clearSelectedRow();
        tiles_->model().aboutToRemoveRows(selected);
        removeTiles(workspace.document, selected);
        workspace.showEdit(*preview_);
    });
}

void MainWindow::newDocument()
{
    history_->recordBoxEdits();
    const EditState before = editState();
    bool finished = false;
    bool confirmed = false;
    runCommand([this, &finished, &confirmed] {
        if (!confirmDiscard())
            return;
        confirmed = true;
        // The render and repaint of New still use the old settings; the boxes are reset after.
        takeSettingsFromControls();
        tiles_->model().aboutToClear();
        try {
            workspace.resetAsNew(*preview_);
        } catch (...) {
            showSettingsInControls();
            throw;
        }
        showSettingsInControls();
        // The new document has no project file: the export chooser no longer starts beside one.
        projectPath_.clear();
        setCurrentFile({});
        finished = true;
    });
    // New starts a fresh history. One that failed part-way has lost the tiles: that stays
    // one undoable step, so Modified is set and closing still asks.
    if (finished)
        history_->startFresh();
    else
        history_->record(command_name::newDocument, Replay::RenderAndRepaint, before);
    updateEditActions();
    // The next thing to do in a new document is typing its first tile.
    if (confirmed)
        editor_->textBox()->setFocus();
}

void MainWindow::chooseStyleColor(ColorChooser& chooser)
{
    runCommand([this, &chooser] {
        chooseColor(chooser);
        showStyleColors();
    });
}

void MainWindow::chooseFillColor() { chooseStyleColor(fillColorChooser); }
void MainWindow::chooseTextColor() { chooseStyleColor(textColorChooser); }
void MainWindow::chooseFrameColor() { chooseStyleColor(frameColorChooser); }

void MainWindow::chooseBackgroundColor()
{
    runRecorded(command_name::background, Replay::RenderAndRepaint, [this] {
        if (!chooseColor(backgroundColorChooser))
            return;
        // The strip's own background shows the new colour at once, as an export would.
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

void MainWindow::chooseFont()
{
    runCommand([this] {
        const std::optional<TileFont> font = dialogs_.chooseFont(workspace.tileFont);
        if (!font) {
            paintPreview();
            return;
        }
        // The strip shows the new font at once, as an export would.
        workspace.tileFont = *font;
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

void MainWindow::refresh()
{
    runCommand([this] {
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

} // namespace pelvoran
