// What a screen reader says for the things the window shows only as colours and pictures: a
// colour, a tile of the list, the preview of the strip.
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"

#include <QString>
#include <QStringList>

namespace pelvoran {

// "白" for one of the sixteen basic colours, "RGB 0, 0, 160" for any other.
QString spokenColor(ColorValue color);

// Tile `row` from its attribute lists: text, height, the three colours, shape, vertical
// position and invert flag. The shape and position are the ones drawn; a colour that is no
// integer is said as stored, a missing entry as "?"; it never throws.
QString spokenTile(const TileDocument& document, int row);

// The preview: the strip's size in pixels (or that there is none yet), the tile count, and the
// selected tile (`selectedRow` -1 for none).
QString spokenPreview(int stripWidth, int stripHeight, const TileDocument& document, int selectedRow);

} // namespace pelvoran
