// Tiles and documents for tests: one set of defaults for every test folder, so that a case
// means the same wherever it is copied.
#pragma once

#include "document/tile_document.h"

#include <string>
#include <vector>

namespace pelvoran::test {

// A tile's eight values in file order, as the project file holds them. The defaults: no text,
// height 30, not inverted, text and frame 10485760 (dark blue) on fill 16777215 (white), shape 0
// (rectangle), vertical position 1 (top). A case that needs other values names them.
struct Tile {
    std::string text;
    std::string height = "30";
    std::string invert = "0";
    std::string textColor = "10485760";
    std::string fillColor = "16777215";
    std::string frameColor = "10485760";
    std::string shape = "0";
    std::string vAlign = "1";
};

inline TileValues valuesOf(const Tile& t)
{
    return {t.text, t.height, t.invert, t.textColor, t.fillColor, t.frameColor, t.shape, t.vAlign};
}

// Appends the tiles, each listed under its own text.
inline void addTiles(TileDocument& document, const std::vector<Tile>& tiles)
{
    for (const Tile& t : tiles)
        document.appendTile(valuesOf(t), t.text);
}

inline TileDocument documentOf(const std::vector<Tile>& tiles)
{
    TileDocument document;
    addTiles(document, tiles);
    return document;
}

// Tile i's entries of all nine lists: the eight attribute lists, then the display list.
inline std::vector<std::string> entriesOf(const TileDocument& d, int i)
{
    std::vector<std::string> entries;
    for (const StringList* list : d.attributeLists())
        entries.push_back(list->at(i));
    entries.push_back(d.displayList.at(i));
    return entries;
}

} // namespace pelvoran::test
