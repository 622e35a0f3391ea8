// The drawing of one row of the tile list from the attribute lists at its index: the fill,
// the text in bold at x 33, the height text in 9 points at x 120 with its bottom on the text's
// bottom, and the white "反" on black at x 3 for every invert flag but "0".
#pragma once

#include "document/tile_document.h"
#include "render/drawing_surface.h"

namespace pelvoran {

// The list's own font, which every row starts with: "ＭＳ Ｐゴシック", 16-pixel, regular.
TileFont tileListFont();

// Draws row `index` into `rect` of `canvas`, whose font the caller has set to tileListFont().
// x positions count from the canvas's left edge. Throws SystemError for a value that cannot be
// read; the row then stays as far as it was drawn.
void drawTileRow(DrawingSurface& canvas, const TileDocument& document, int index, const PixelRect& rect);

} // namespace pelvoran
