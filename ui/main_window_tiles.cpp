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

void MainWindow::copyTiles()
{
    runCommand([this] {
        const std::vector<int> rows = tiles_->tileList()->selectedRows();
        if (rows.empty())
            return;
        QGuiApplication::clipboard()->setMimeData(tileMimeData(tilesAt(workspace.document, rows)).release());
    });
}

void MainWindow::cutTiles()
{
    runRecorded(command_name::cut, Replay::RenderAndRepaint, [this] {
        const std::vector<int> rows = tiles_->tileList()->selectedRows();
        if (rows.empty())
            return;
        takeSettingsFromControls();
        QGuiApplication::clipboard()->setMimeData(tileMimeData(tilesAt(workspace.document, rows)).release());
        tiles_->tileList()->clearSelectedRow();
        tiles_->model().aboutToRemoveRows(rows);
        removeTiles(workspace.document, rows);
        workspace.showEdit(*preview_);
    });
}

void MainWindow::pasteTiles()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::optional<std::vector<TileEntries>> tiles = data ? tilesOfMimeData(*data) : std::nullopt;
    if (!tiles) {
        statusBarNotes_->note(QStringLiteral("クリップボードに貼り付けられる文字がありません"));
        return;
    }
    const int current = tiles_->tileList()->currentRow();
    insertTilesAsStep(command_name::paste, current == -1 ? workspace.document.tileCount() : current, *tiles);
}

void MainWindow::duplicateTiles()
{
    const std::vector<int> rows = tiles_->tileList()->selectedRows();
    if (rows.empty())
        return;
    runCommand([this, &rows] {
        // The copies go in as one block right after the last selected row.
        insertTilesAsStep(command_name::duplicate, rows.back() + 1, tilesAt(workspace.document, rows));
    });
}

void MainWindow::insertTilesAsStep(const QString& name, int at, const std::vector<TileEntries>& tiles)
{
    runRecorded(name, Replay::RenderAndRepaint, [this, at, &tiles] {
        takeSettingsFromControls();
        insertTiles(workspace.document, at, tiles);
        // Announced once the rows are there: a failed insert changed nothing.
        tiles_->model().aboutToInsertRows(at, static_cast<int>(tiles.size()));
        std::vector<int> inserted(tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i)
            inserted[i] = at + static_cast<int>(i);
        tiles_->tileList()->selectRows(inserted);
        workspace.showEdit(*preview_);
    });
}

void MainWindow::setUpStatusBar()
{
    statusBarNotes_ = std::make_unique<WindowStatusBar>(*statusBar());
}

void MainWindow::updateStatusBar()
{
    if (!statusBarNotes_)
        return;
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
        tiles_->tileList()->selectRow(row);
        loadSelectedTile();
    };
    hooks.selectedRows = [this] { return tiles_->tileList()->selectedRows(); };
    hooks.describe = [this](int row) {
        const QString text =
            row < workspace.document.textList.count() ? qStringOfCp932(workspace.document.textList.at(row)) : QString();
        return QStringLiteral("%1: %2").arg(row + 1).arg(text);
    };
    picking_ = new PreviewPicking(*previewPane_->previewArea(), workspace.renderer, std::move(hooks));
    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, picking_,
            &PreviewPicking::outlineChanged);
}

void MainWindow::pickTile(int row, Qt::KeyboardModifiers modifiers)
{
    if (row >= workspace.document.tileCount())
        return;
    QItemSelectionModel* selection = tiles_->tileList()->selectionModel();
    if (row == -1) {
        if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            tiles_->tileList()->clearSelectedRow();
        return;
    }
    const QModelIndex index = tiles_->tileList()->model()->index(row, 0);
    if (modifiers & Qt::ControlModifier)
        selection->setCurrentIndex(index, QItemSelectionModel::Toggle);
    else
        tiles_->tileList()->selectRow(row);
    tiles_->tileList()->scrollTo(index);
}

} // namespace pelvoran
