// One face of a font file: glyph lookup and advances through HarfBuzz, the design values of
// its tables, and its glyphs rasterised by FreeType at any number of sizes.
#pragma once

#include "render/text/freetype_library.h"
#include "render/text/glyph_raster.h"

#include <hb.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace pelvoran::text {

// Font units, y up.
struct DesignMetrics {
    int unitsPerEm = 1000;
    int winAscent = 0;  // OS/2 usWinAscent, or hhea ascender where OS/2 is missing (or both win values are 0)
    int winDescent = 0; // OS/2 usWinDescent, or minus hhea descender; positive below the baseline
    int underlinePosition = 0;  // post: centre of the underline
    int underlineThickness = 0; // 0 when the face gives none
    int strikeoutPosition = 0;  // OS/2 yStrikeoutPosition, centre of the stroke
    int strikeoutThickness = 0; // 0 when the face gives none
};

class FontFace {
public:
    // The face, opened once per process; nothing when the file cannot be read as a font.
    static std::shared_ptr<const FontFace> open(const std::string& file, int index);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's glyph for `c` by its character map; 0 when it has none.
    std::uint32_t glyphOf(char32_t c) const;
    // Horizontal advance of `glyph` in font units.
    std::int64_t advanceUnits(std::uint32_t glyph) const;
    const DesignMetrics& design() const { return design_; }

    // A size of the face at `ppem` pixels per em, or nullptr when FreeType cannot make it.
    // Every size shares the face's hinter state, which is costly to build (about a
    // millisecond for a Japanese face). Give it back with releaseSize().
    FT_Size newSize(int ppem) const;
    void releaseSize(FT_Size size) const;
    // `glyph` at `size` (one of this face's), as rasteriseGlyph() makes it; thread-safe.
    GlyphImage rasterise(FT_Size size, std::uint32_t glyph, GlyphStyle style,
                         std::size_t largestCoverage = kLargestKeptCoverage) const;

private:
    FontFace() = default;

    mutable std::mutex freetypeMutex_; // ft_ and its sizes: one thread at a time
    FT_Face ft_ = nullptr;

    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr; // at the default scale, so that values come in font units
    int index_ = 0;
    DesignMetrics design_;
};

} // namespace pelvoran::text
