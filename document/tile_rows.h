// Several tiles at once: reading, inserting, removing and moving runs of rows in all nine
// lists. Rows are always given in ascending order without repeats. Every operation checks
// every index it will touch first, so that a failure (a damaged, uneven document) changes
// nothing; the error is the list index error.
#pragma once

#include "document/tile_document.h"

#include <string>
#include <vector>

namespace pelvoran {

// One tile's nine entries: the eight attribute values and its display entry.
struct TileEntries {
    TileValues values;
    std::string displayText;

    bool operator==(const TileEntries&) const = default;
};

TileEntries tileAt(const TileDocument& document, int row);
std::vector<TileEntries> tilesAt(const TileDocument& document, const std::vector<int>& rows);

// Inserts `tiles`, in order, before row `index` (0 to tileCount()).
void insertTiles(TileDocument& document, int index, const std::vector<TileEntries>& tiles);
void removeTiles(TileDocument& document, const std::vector<int>& rows);

// Takes the tiles at `rows` out and puts them back together, in their order, so that the
// first stands at `target` (an index of the document without them, 0 to tileCount() minus
// their number). Gives their new rows.
std::vector<int> moveTilesTo(TileDocument& document, const std::vector<int>& rows, int target);

// Moves every tile of `rows` one row up (step -1) or down (+1), each over its neighbour; a
// run of adjacent rows moves as a block. False, with nothing changed, when the first row is
// already at the top (up) or the last at the bottom (down).
bool canMoveTilesBy(const TileDocument& document, const std::vector<int>& rows, int step);
std::vector<int> moveTilesBy(TileDocument& document, const std::vector<int>& rows, int step);

} // namespace pelvoran
