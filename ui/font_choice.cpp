/*
 * Translates a tile font into what a chooser shows and back. The way in is lossy, as the name is
 * resolved and the height loses its sign. The way back therefore compares the confirmed state with
 * the opened one.
 */
#include "ui/font_choice.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "render/text/text_engine.h"
#include "ui/qt_color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pelvoran {

double pointsOfPixels(int pixels) { return pixels * 72.0 / 96.0; }

// Clamped as a double before the cast, so that a huge value cannot overflow int; 12 points give 16
// pixels, 0.2 points round to 0 and become 1.
int pixelsOfPoints(double points)
{
    const double pixels = std::round(points * 96.0 / 72.0);
    return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kLargestFontPixels)));
}

FontChooserState chooserStateOf(const TileFont& font)
{
    FontChooserState state;
    state.family = QString::fromStdString(resolvedFamily(cp932ToUtf8(font.name), font.bold, font.italic));
    // A height of 0 draws at 16 pixels per em; a cell height is shown as if it were the em.
    const int pixels = font.height == 0 ? 16 : std::min(std::abs(font.height), kLargestFontPixels);
    state.points = pointsOfPixels(pixels);
    state.bold = font.bold;
    state.italic = font.italic;
    state.underline = font.underline;
    state.strikeout = font.strikeout;
    return state;
}

TileFont fontOfChooser(const TileFont& font, const FontChooserState& opened, const FontChooserState& confirmed)
{
    TileFont chosen = font;
    if (confirmed.family != opened.family) {
        const std::optional<std::string> name = cp932OfQString(confirmed.family);
        if (!name)
            throw SystemError(messages::fontNameNotCp932(confirmed.family.toStdString()));
        chosen.name = *name;
    }
    // An untouched size keeps the stored height, be it 0 or positive; a changed one is stored
    // negative, so 12 points become -16.
    if (confirmed.points != opened.points)
        chosen.height = -pixelsOfPoints(confirmed.points);
    chosen.bold = confirmed.bold;
    chosen.italic = confirmed.italic;
    chosen.underline = confirmed.underline;
    chosen.strikeout = confirmed.strikeout;
    return chosen;
}

} // namespace pelvoran
