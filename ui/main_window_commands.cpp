// The editing commands: Add, Insert, Delete, New, the colour and font choosers, the refresh.
#include "ui/main_window.h"

#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

void MainWindow::Button1Click()
{
    runRecorded(command_name::add, Replay::RenderAndRepaint, [this] {
        const std::optional<CurrentStyle> style = styleForNewTile();
        if (!style)
            return;
        takeSettingsFromControls();
        // setText, not clear(): the box's typing history ends with the tile, so that the next
        // Ctrl+Z there undoes the command.
        Edit1->setText(QString());
        tileListModel_->aboutToAppend();
        workspace.addTile(*style, *preview_);
        PaintBox1->ensureStripColumnVisible(PaintBox1->stripWidth() - 1);
    });
}

void MainWindow::Button7Click()
{
    runRecorded(command_name::insert, Replay::RenderAndRepaint, [this] {
        const int selected = ListBox1->selectedRow();
        if (selected == -1)
            return;
        const std::optional<CurrentStyle> style = styleForNewTile();
        if (!style)
            return;
        takeSettingsFromControls();
        Edit1->setText(QString());
        // The view moves the selection with the inserted row: the selected tile stays selected.
        tileListModel_->aboutToInsert(selected);
        workspace.insertTile(selected, *style, *preview_);
    });
}

void MainWindow::Button6Click()
{
    runRecorded(command_name::remove, Replay::RenderAndRepaint, [this] {
        const int selected = ListBox1->selectedRow();
        if (selected == -1)
            return;
        takeSettingsFromControls();
        tileListModel_->aboutToRemove(selected);
        ListBox1->clearSelectedRow();
        workspace.deleteTile(selected, *preview_);
    });
}

void MainWindow::New1Click()
{
    history_->recordBoxEdits();
    const EditState before = editState();
    bool finished = false;
    runCommand([this, &finished] {
        if (!confirmDiscard())
            return;
        // The render and repaint of New still use the old settings; the boxes are reset after.
        takeSettingsFromControls();
        tileListModel_->aboutToClear();
        try {
            workspace.resetAsNew(*preview_);
        } catch (...) {
            showSettingsInControls();
            throw;
        }
        showSettingsInControls();
        // The new document has no project file: the export chooser no longer starts beside one.
        projectPath_.clear();
        finished = true;
    });
    // New starts a fresh history. One that failed part-way has lost the tiles: that stays
    // one undoable step, so Modified is set and closing still asks.
    if (finished)
        history_->startFresh();
    else
        history_->record(command_name::newDocument, Replay::RenderAndRepaint, before);
    updateEditActions();
}

void MainWindow::chooseStyleColor(ColorChooser& chooser)
{
    runCommand([this, &chooser] {
        if (const std::optional<ColorChoice> choice = dialogs_.chooseColor(chooser)) {
            chooser.color = choice->color;
            chooser.customColors = choice->customColors;
        }
        showStyleColors();
    });
}

void MainWindow::Button2Click() { chooseStyleColor(ColorDialog1); }
void MainWindow::Button3Click() { chooseStyleColor(ColorDialog2); }
void MainWindow::Button8Click() { chooseStyleColor(ColorDialog3); }

void MainWindow::Button9Click()
{
    runRecorded(command_name::background, Replay::Repaint, [this] {
        const std::optional<ColorChoice> choice = dialogs_.chooseColor(ColorDialog4);
        if (!choice)
            return;
        ColorDialog4.color = choice->color;
        ColorDialog4.customColors = choice->customColors;
        workspace.settings.backgroundColor = ColorDialog4.color;
        PaintBox1Paint();
    });
}

void MainWindow::Button4Click()
{
    runCommand([this] {
        if (const std::optional<TileFont> font = dialogs_.chooseFont(workspace.tileFont))
            workspace.tileFont = *font;
        PaintBox1Paint();
    });
}

void MainWindow::Button5Click()
{
    runCommand([this] {
        takeSettingsFromControls();
        workspace.render(*preview_);
        PaintBox1Paint();
    });
}

} // namespace pelvoran
