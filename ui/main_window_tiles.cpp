// Several tiles at once: the tile clipboard (copy, cut, paste), duplicate, picking a tile in
// the preview, and the status bar that counts tiles and selected rows.
#include "ui/main_window.h"

#include "document/tile_rows.h"
#include "ui/preview_area.h"
#include "ui/preview_picking.h"
#include "ui/qt_color.h"
#include "ui/tile_clipboard.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"
#include "ui/window_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>

namespace pelvoran {

void MainWindow::setUpStatusBar()
{
    statusBarNotes_ = std::make_unique<WindowStatusBar>(*statusBar());
}

// Does nothing until setUpStatusBar has created the notes, so it may be called earlier while the
// window is being built; statusLine has no such check and needs them to exist.
void MainWindow::updateStatusBar()
{
    if (!statusBarNotes_)
        return;
    // The width and height come from the last rendered bitmap while the tile count comes from the
    // document, so the two agree only after a render.
    const RasterSurface& result = workspace.renderer.resultBitmap();
    statusBarNotes_->show(workspace.document.tileCount(), result.width(), result.height(),
                          static_cast<int>(tiles_->tileList()->selectedRows().size()));
}

WindowStatusBar& MainWindow::statusLine() { return *statusBarNotes_; }

PreviewPicking& MainWindow::picking() { return *picking_; }

void MainWindow::setUpPicking()
{
    PreviewPicking::Hooks hooks;
    hooks.pick = [this](int row, Qt::KeyboardModifiers modifiers) { pickTile(row, modifiers); };
    hooks.load = [this](int row) {
        if (row >= workspace.document.tileCount())
            return;
        // loadSelectedTile takes no row and works from the selection, so the row must be selected
        // first.
        tiles_->tileList()->selectRow(row);
        loadSelectedTile();
    };
    hooks.selectedRows = [this] { return tiles_->tileList()->selectedRows(); };
    hooks.describe = [this](int row) {
        const QString text =
            row < workspace.document.textList.count() ? qStringOfCp932(workspace.document.textList.at(row)) : QString();
        // Rows count from 0 but are shown from 1: row 0 holding "A" reads "1: A". The text is
        // filled in last, so a "%1" typed into a tile stays as it is.
        return QStringLiteral("%1: %2").arg(row + 1).arg(text);
    };
    // A drag in the preview moves the tiles as a drag in the list does: one undoable step.
    hooks.moveToGap = [this](const std::vector<int>& rows, int gap) { tiles_->tileList()->moveRowsToGap(rows, gap); };
    picking_ = new PreviewPicking(*previewPane_->previewArea(), workspace.renderer, std::move(hooks));
    // This binds to the selection model the list has now; giving the list another model later
    // would replace it and leave the outline without updates.
    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, picking_,
            &PreviewPicking::outlineChanged);
}

void MainWindow::pickTile(int row, Qt::KeyboardModifiers modifiers)
{
    // Row -1, a pick that hit no tile, passes this test and is handled below.
    if (row >= workspace.document.tileCount())
        return;
    QItemSelectionModel* selection = tiles_->tileList()->selectionModel();
    if (row == -1) {
        // With Ctrl or Shift held, a miss keeps the selection being built up.
        if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            tiles_->tileList()->clearSelectedRow();
        return;
    }
    const QModelIndex index = tiles_->tileList()->model()->index(row, 0);
    // Ctrl flips this one row and leaves the others selected; Shift alone selects like a plain
    // click.
    if (modifiers & Qt::ControlModifier)
        selection->setCurrentIndex(index, QItemSelectionModel::Toggle);
    else
        tiles_->tileList()->selectRow(row);
    tiles_->tileList()->scrollTo(index);
}

} // namespace pelvoran
