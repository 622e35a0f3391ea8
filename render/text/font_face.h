// One face of a font file: glyph lookup and advances through HarfBuzz, the design values of
// its tables, and FreeType faces of it at a pixel size.
#pragma once

#include "render/text/freetype_library.h"

#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>

namespace pelvoran::text {

// Font units, y up.
struct DesignMetrics {
    int unitsPerEm = 1000;
    int winAscent = 0;  // OS/2 usWinAscent, or hhea ascender where OS/2 is missing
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

    // A FreeType face of the same data at `ppem` pixels per em, or nullptr when FreeType cannot
    // make it. Give it back with closeFace(); use it from one thread at a time.
    FT_Face openFace(int ppem) const;
    static void closeFace(FT_Face face);

private:
    FontFace() = default;

    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr; // at the default scale, so that values come in font units
    int index_ = 0;
    DesignMetrics design_;
};

} // namespace pelvoran::text
