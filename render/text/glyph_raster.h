// One glyph as the engine draws it: loaded with light hinting and no embedded bitmaps, given
// its synthesised styles, rasterised to grey-scale coverage and blended into a target.
#pragma once

#include "render/text/freetype_library.h"
#include "render/text/text_engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pelvoran::text {

struct GlyphStyle {
    bool embolden = false; // outline grown by ppem / 24 (26.6), to the right and up
    bool slant = false;    // sheared by FreeType's oblique factor around the baseline
};

// Glyph-local pixels: x from the pen, rows counted up from the baseline. Coverage row 0 is the
// row just below y = top, so it lands `top` rows above the baseline.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width × rows, top row first; empty for an outline glyph

    // A glyph whose coverage would be too large to keep is kept as its outline (26.6, the pen
    // at 0) and rendered into the clipped window on each draw; the coverage is the same.
    bool keptAsOutline = false;
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    int outlineFlags = 0;

    std::size_t bytes() const
    {
        return sizeof(GlyphImage) + coverage.size() + points.size() * sizeof(FT_Vector) + tags.size()
               + contours.size() * sizeof(short);
    }
};

// Coverage larger than this is not kept (a glyph more than about 2048 pixels square).
constexpr std::size_t kLargestKeptCoverage = std::size_t{4} << 20;

// Loads and rasterises `glyph` of `face` (whose size is set); an empty image when the face
// gives no outline for it. `largestCoverage` is where outline glyphs start.
GlyphImage rasteriseGlyph(FT_Face face, std::uint32_t glyph, GlyphStyle style,
                          std::size_t largestCoverage = kLargestKeptCoverage);

// Blends the glyph with its pen at (penX, baselineY) of the strip into the target's window.
void blendGlyph(const PixelTarget& target, const GlyphImage& glyph, std::int64_t penX, std::int64_t baselineY,
                Pixel colour);

// Sets rows [top, top + rows) × columns [left, right) of the strip to `colour`, clipped.
void fillLines(const PixelTarget& target, std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t rows,
               Pixel colour);

} // namespace pelvoran::text
