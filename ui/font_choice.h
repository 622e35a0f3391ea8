// What the font chooser shows for a tile font and what it gives back: the family the font's
// name resolves to (the core's fontconfig matching, so "ＭＳ ゴシック" opens on IPAGothic), the size
// in points at 96 dots per inch, and the styles. Confirming without a change keeps the font
// exactly as it was, its Windows name included.
#pragma once

#include "document/tile_document.h"

#include <QString>

namespace pelvoran {

// The chooser works in points; the tile font holds pixels at 96 dots per inch.
double pointsOfPixels(int pixels);
// Rounded to whole pixels, at least 1.
int pixelsOfPoints(double points);

// The largest size the text engine draws, in pixels.
constexpr int kLargestFontPixels = 32767;

struct FontChooserState {
    QString family; // a fontconfig family
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontChooserState&) const = default;
};

// The chooser as it opens on `font`.
FontChooserState chooserStateOf(const TileFont& font);

// `font` after the user confirmed `confirmed` in a chooser that opened as `opened`: only what
// the user changed changes. A new family is stored by its fontconfig name; throws SystemError
// when CP932 cannot represent that name.
TileFont fontOfChooser(const TileFont& font, const FontChooserState& opened, const FontChooserState& confirmed);

} // namespace pelvoran
