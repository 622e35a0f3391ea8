// The core's text engine: which faces draw a font (fontconfig), which glyphs a text takes
// (HarfBuzz), their outlines, coverage and the face's metrics (FreeType). Text is laid out as a
// Windows text call lays it out and drawn with one fixed rendering, whatever the desktop says.
#pragma once

#include "render/drawing_surface.h" // Pixel: 0xFFRRGGBB

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelvoran {

// Where a text is drawn: rows of packed pixels. Strip pixel (x, y) lives at
// pixels[(y - originY) * stride + (x - originX)] for originX <= x < originX + width and
// originY <= y < originY + height. Drawing is clipped to this window, and the same text drawn
// into the bands of a larger strip gives the same pixels as drawn whole.
struct PixelTarget {
    Pixel* pixels = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    int originX = 0;
    int originY = 0;
    int width = 0;
    int height = 0;
};

struct FontRequest {
    std::string family; // UTF-8, the user's name ("ＭＳ ゴシック", "Arial", "IPAGothic"...)
    int height = 0;     // < 0: character (em) height of -height pixels; > 0: cell height; 0: 16-pixel em
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontRequest&) const = default;
};

// TextHeight is ascent + descent.
struct TextMetrics {
    int ascent = 0;
    int descent = 0;
};

namespace text {
class SizedFontState;
}

// A face chain at one size. The size in whole pixels per em (ppem) is -height for a negative
// height, 16 for 0, and round(height × unitsPerEm / (winAscent + winDescent)) of the first face
// for a positive one (at least 1). Every const method is thread-safe.
class SizedFont {
public:
    // Fonts that differ in their lines only share one state, so their glyphs are made once.
    SizedFont(std::shared_ptr<const text::SizedFontState> state, bool underline, bool strikeout);
    ~SizedFont();
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    // From the first face. Negative or 0 height: ascent = round(winAscent × ppem / unitsPerEm),
    // descent likewise from winDescent, each rounded half up. Positive height h: ascent =
    // round(winAscent × h / (winAscent + winDescent)) and descent = h − ascent, so the cell is
    // exactly h rows (rounding both would give h + 1 when both halves are exact ties).
    TextMetrics metrics() const;
    // The text cell's width: the sum of every character's advance rounded to whole pixels
    // (advance × ppem / unitsPerEm, half up; + 1 for a synthesised bold); no kerning, no
    // ligatures. 0 for an empty text.
    std::int64_t advance(std::string_view utf8) const;
    // The text cell's top-left corner at (x, y): glyph coverage blended over the target's
    // pixels in `colour`, plus the underline and strikeout lines. Nothing outside the target
    // window is touched; any x and y are valid.
    // A character is drawn by the first face of fontconfig's sorted list that covers it (the
    // first face's missing glyph when none does). Grey-scale coverage, light hinting, no
    // embedded bitmaps; each channel (existing × (255 − a) + colour × a + 127) div 255. A
    // line's top edge lies position + thickness div 2 above the baseline (the face's post
    // underline and OS/2 strikeout values, scaled and rounded; thickness at least 1), the
    // underline never above the baseline; lines span the text's advance.
    void draw(const PixelTarget& target, std::int64_t x, std::int64_t y, std::string_view utf8, Pixel colour) const;

    // The columns [first, second) of the strip that draw() at x may change: every glyph's box
    // and the lines. For a caller that draws only a few columns of a long strip.
    std::pair<std::int64_t, std::int64_t> inkColumns(std::int64_t x, std::string_view utf8) const;

    // Pixels per em the glyphs are drawn at.
    int pixelsPerEm() const;

private:
    friend std::shared_ptr<const SizedFont> sizedFont(const FontRequest& request);

    std::shared_ptr<const text::SizedFontState> state_;
    bool underline_ = false;
    bool strikeout_ = false;
};

// Cached per FontRequest (bounded), thread-safe. Throws SystemError messages::fontSizeNotDrawable(n)
// with n = |height| (16 for 0) when |height| > 32767 or the face cannot be made at that size.
std::shared_ptr<const SizedFont> sizedFont(const FontRequest& request);

// Installed family names as fontconfig lists them (each face's first name; UTF-8, sorted
// bytewise, unique), for the font chooser.
std::vector<std::string> fontFamilies();

// The family of the face that draws `family` (after the Windows-name substitutions), for a
// chooser that must open on the current font. Empty when no font is installed.
std::string resolvedFamily(const std::string& family, bool bold, bool italic);

} // namespace pelvoran
