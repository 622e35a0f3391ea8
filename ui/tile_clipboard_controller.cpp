/*
 * Moves tiles to and from the system clipboard, turns a typed phrase into tiles, and carries one
 * tile's style to others. The edits run inside runRecorded() under a command name; pasting and
 * duplicating share insertTilesAsStep(), and the two phrase commands share
 * takePhraseForNewTiles(). Settings are taken from the controls before the document changes, and
 * the list model is told of added and removed rows. Copied tiles live on the clipboard, whereas
 * the copied style is a member and lasts no longer than the controller.
 */
#include "ui/tile_clipboard_controller.h"

#include "commands/phrase_commands.h"
#include "commands/workspace.h"
#include "document/messages.h"
#include "document/phrase_split.h"
#include "document/tile_rows.h"
#include "ui/dialogs.h"
#include "ui/preview_area.h"
#include "ui/preview_pane.h"
#include "ui/tile_clipboard.h"
#include "ui/tile_editor_panel.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_panel.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"
#include "ui/window_status_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace pelvoran {

TileClipboardController::TileClipboardController(WindowContext context) : c_(std::move(context)) {}

void TileClipboardController::copyTiles()
{
    c_.runCommand([this] {
        const std::vector<int> rows = c_.tiles.tileList()->selectedRows();
        // Returning here leaves the clipboard's previous content in place.
        if (rows.empty())
            return;
        QGuiApplication::clipboard()->setMimeData(tileMimeData(tilesAt(c_.workspace.document, rows)).release());
    });
}

void TileClipboardController::cutTiles()
{
    c_.runRecorded(command_name::cut, Replay::RenderAndRepaint, [this] {
        const std::vector<int> rows = c_.tiles.tileList()->selectedRows();
        if (rows.empty())
            return;
        c_.takeSettingsFromControls();
        // The tiles must be copied while they are still in the document. The selection is then
        // cleared and the model told before the rows vanish, so neither is left pointing at
        // removed tiles.
        QGuiApplication::clipboard()->setMimeData(tileMimeData(tilesAt(c_.workspace.document, rows)).release());
        c_.tiles.tileList()->clearSelectedRow();
        c_.tiles.model().aboutToRemoveRows(rows);
        removeTiles(c_.workspace.document, rows);
        c_.workspace.showEdit(c_.preview);
    });
}

void TileClipboardController::pasteTiles()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A missing clipboard object and data that holds no tiles end alike: a note in the status line
    // and no recorded step.
    std::optional<std::vector<TileEntries>> tiles = data ? tilesOfMimeData(*data) : std::nullopt;
    if (!tiles) {
        c_.statusLine.note(QStringLiteral("クリップボードに貼り付けられる文字がありません"));
        return;
    }
    const int current = c_.tiles.tileList()->currentRow();
    // Pasted tiles go in before the current row, or at the end when there is none. With current
    // row 2, three tiles take rows 2 to 4 and the old row 2 becomes row 5.
    insertTilesAsStep(command_name::paste, current == -1 ? c_.workspace.document.tileCount() : current, *tiles);
}

void TileClipboardController::duplicateTiles()
{
    // The insertion point relies on ascending order: with rows 1 and 3 selected, the copies land
    // in rows 4 and 5.
    const std::vector<int> rows = c_.tiles.tileList()->selectedRows();
    if (rows.empty())
        return;
    c_.runCommand([this, &rows] {
        // The copies go in as one block right after the last selected row.
        insertTilesAsStep(command_name::duplicate, rows.back() + 1, tilesAt(c_.workspace.document, rows));
    });
}

void TileClipboardController::insertTilesAsStep(const QString& name, int at, const std::vector<TileEntries>& tiles)
{
    // `tiles` is captured by reference, so the callable must run before this method returns.
    c_.runRecorded(name, Replay::RenderAndRepaint, [this, at, &tiles] {
        c_.takeSettingsFromControls();
        insertTiles(c_.workspace.document, at, tiles);
        // Announced once the rows are there: a failed insert changed nothing.
        c_.tiles.model().aboutToInsertRows(at, static_cast<int>(tiles.size()));
        // The new tiles become the selection: three tiles inserted at 4 select rows 4, 5 and 6.
        std::vector<int> inserted(tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i)
            inserted[i] = at + static_cast<int>(i);
        c_.tiles.tileList()->selectRows(inserted);
        c_.workspace.showEdit(c_.preview);
    });
}

std::vector<int> TileClipboardController::selectedTileRows() const { return c_.tiles.tileList()->selectedRows(); }

// The refusals all come before the text box is emptied, so the typed phrase is still there after a
// message or when there is no current style.
std::optional<TileClipboardController::PhraseAndStyle> TileClipboardController::takePhraseForNewTiles()
{
    // Blanks and line breaks make no tile, so neither is refused here.
    PhraseSplit split = splitPhrase(c_.editor.textBox()->text().toStdString());
    if (split.unrepresentable) {
        c_.dialogs.showMessage(QString::fromStdString(messages::tileTextNotCp932(*split.unrepresentable)));
        return std::nullopt;
    }
    if (split.tileTexts.empty())
        return std::nullopt;
    std::optional<CurrentStyle> style = c_.editor.currentStyle();
    if (!style)
        return std::nullopt;
    c_.takeSettingsFromControls();
    // As after Add: the box's typing history ends with the tiles.
    c_.editor.textBox()->setText(QString());
    return PhraseAndStyle{std::move(split.tileTexts), *style};
}

void TileClipboardController::addPhrase()
{
    c_.runRecorded(command_name::addPhrase, Replay::RenderAndRepaint, [this] {
        const std::optional<PhraseAndStyle> phrase = takePhraseForNewTiles();
        if (!phrase)
            return;
        // One announcement for each new tile, made before addPhraseTiles() lets the document grow.
        for (std::size_t i = 0; i < phrase->tileTexts.size(); ++i)
            c_.tiles.model().aboutToAppend();
        addPhraseTiles(c_.workspace, phrase->style, phrase->tileTexts, c_.preview);
        // The width is read after the tiles were added, so a strip now 500 pixels wide scrolls to
        // column 499.
        c_.previewPane.previewArea()->ensureStripColumnVisible(c_.previewPane.previewArea()->stripWidth() - 1);
    });
}

void TileClipboardController::insertPhrase()
{
    c_.runRecorded(command_name::insertPhrase, Replay::RenderAndRepaint, [this] {
        // Checked before the phrase is taken, because taking it empties the text box.
        const int selected = c_.tiles.tileList()->selectedRow();
        if (selected == -1)
            return;
        const std::optional<PhraseAndStyle> phrase = takePhraseForNewTiles();
        if (!phrase)
            return;
        // Each announcement moves the selection on by one row: the selected tile stays selected.
        for (std::size_t i = 0; i < phrase->tileTexts.size(); ++i)
            c_.tiles.model().aboutToInsert(selected + static_cast<int>(i));
        // `selected` still holds the row from before the announcements. With row 2 and three
        // texts, the new tiles take rows 2 to 4 and the selected tile moves to row 5.
        insertPhraseTiles(c_.workspace, selected, phrase->style, phrase->tileTexts, c_.preview);
    });
}

void TileClipboardController::copyStyle()
{
    c_.runCommand([this] {
        const int selected = c_.tiles.tileList()->currentRow();
        if (selected == -1)
            return;
        copiedStyle_ = CurrentStyle::ofTile(c_.workspace.document, selected);
        // The window is told because pasteStyle() does nothing until a style has been copied.
        c_.commandsChanged();
    });
}

void TileClipboardController::pasteStyle()
{
    if (!copiedStyle_)
        return;
    c_.runRecorded(command_name::pasteStyle, Replay::RenderAndRepaint, [this] {
        // The controls take the style even when no tile is selected; the step then ends without
        // touching the document.
        c_.showTileStyleInControls(*copiedStyle_);
        const std::vector<int> rows = selectedTileRows();
        if (rows.empty())
            return;
        c_.takeSettingsFromControls();
        pasteStyleOnTiles(c_.workspace, rows, *copiedStyle_, c_.preview);
        // The tiles' looks changed but not their number, so the list is simply asked to paint
        // again.
        c_.tiles.tileList()->viewport()->update();
    });
}

} // namespace pelvoran
