// What a SizedFont holds: its face chain opened at one size, the metrics and line positions
// of the first face, and the glyph cache.
#pragma once

#include <utility>

#include "render/text/font_face.h"
#include "render/text/font_resolver.h"
#include "render/text/glyph_raster.h"
#include "render/text/text_engine.h"

#include "document/system_error.h"

#include <mutex>
#include <unordered_map>

namespace pelvoran::text {

// Character heights beyond this are refused: no strip that fits the surface limit needs them.
constexpr std::int64_t kLargestTextPixels = 32767;
// The error for a size the engine cannot draw; `pixels` is the height as asked, 16 for 0.
SystemError sizeNotDrawable(std::int64_t pixels);

// Rows relative to the baseline row: the first row is baseline + offset (negative above).
struct LineRows {
    int offset = 0;
    int thickness = 1;
};

// A character's glyph: which face of the chain, its glyph number, its rounded advance.
struct CharGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    std::int64_t advance = 0;
};

class SizedFontState {
public:
    // The size of `request` (its underline and strikeout are drawn per call, see draw()).
    // Throws SystemError when the chain has no usable face or cannot be made at the size.
    SizedFontState(const FontRequest& request, std::shared_ptr<const FaceChain> chain);
    ~SizedFontState();
    SizedFontState(const SizedFontState&) = delete;
    SizedFontState& operator=(const SizedFontState&) = delete;

    const TextMetrics& metrics() const { return metrics_; }
    int pixelsPerEm() const { return ppem_; }
    std::int64_t advance(std::string_view utf8) const;
    void draw(const PixelTarget& target, std::int64_t x, std::int64_t y, std::string_view utf8, Pixel colour,
              bool underline, bool strikeout) const;
    // The columns [first, second) that draw() at x may touch, lines included.
    std::pair<std::int64_t, std::int64_t> inkColumns(std::int64_t x, std::string_view utf8) const;

    // Bytes the glyph cache may hold; past it the cache starts again.
    static constexpr std::size_t kGlyphCacheBytes = std::size_t{8} << 20;
    static constexpr std::size_t kCharCacheEntries = 8192;

private:
    struct OpenedFace {
        bool tried = false;
        std::shared_ptr<const FontFace> font; // null when the file cannot be read
        FT_Size size = nullptr;               // made when a glyph is first rasterised
    };

    // All below need mutex_ held.
    const FontFace* fontOf(int face) const;
    CharGlyph charGlyph(char32_t c) const;
    std::shared_ptr<const GlyphImage> glyphImage(const CharGlyph& g) const;

    std::shared_ptr<const FaceChain> chain_;
    int primary_ = 0; // the first face of the chain that opens
    int ppem_ = 16;
    TextMetrics metrics_;
    LineRows underline_;
    LineRows strikeout_;

    mutable std::mutex mutex_;
    mutable std::vector<OpenedFace> faces_;
    mutable std::unordered_map<char32_t, CharGlyph> chars_;
    mutable std::unordered_map<std::uint64_t, std::shared_ptr<const GlyphImage>> glyphs_;
    mutable std::size_t glyphBytes_ = 0;
};

} // namespace pelvoran::text
