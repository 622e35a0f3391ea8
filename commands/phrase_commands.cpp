#include "commands/phrase_commands.h"

#include "document/tile_rows.h"

namespace pelvoran {
namespace {

CurrentStyle withText(CurrentStyle style, std::string text)
{
    style.text = std::move(text);
    return style;
}

} // namespace

void addPhraseTiles(Workspace& ws, const CurrentStyle& style, const std::vector<std::string>& tileTexts,
                    PreviewSteps& preview)
{
    if (tileTexts.empty())
        return;
    for (const std::string& text : tileTexts) {
        const CurrentStyle tile = withText(style, text);
        ws.document.appendTile(tile.tileValues(), tile.rowText());
    }
    ws.showEdit(preview);
}

void insertPhraseTiles(Workspace& ws, int selected, const CurrentStyle& style,
                       const std::vector<std::string>& tileTexts, PreviewSteps& preview)
{
    if (selected == -1 || tileTexts.empty())
        return;
    // Checked before anything moves, so that a bad row changes nothing.
    ws.document.displayList.at(selected);
    std::vector<TileEntries> tiles;
    tiles.reserve(tileTexts.size());
    for (const std::string& text : tileTexts) {
        const CurrentStyle tile = withText(style, text);
        tiles.push_back({tile.tileValues(), tile.rowText()});
    }
    // All in one move of each list, not one insert per character.
    insertTiles(ws.document, selected, tiles);
    ws.showEdit(preview);
}

void pasteStyleOnTiles(Workspace& ws, const std::vector<int>& rows, const CurrentStyle& style, PreviewSteps& preview)
{
    if (rows.empty())
        return;
    // On a copy: a row that is no tile leaves the document as it was.
    TileDocument changed = ws.document;
    for (const int row : rows) {
        const CurrentStyle tile = withText(style, changed.textList.at(row));
        changed.replaceTile(row, tile.tileValues(), tile.rowText());
    }
    ws.document = std::move(changed);
    ws.showEdit(preview);
}

} // namespace pelvoran
