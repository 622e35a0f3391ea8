#include "render/text/sized_font_state.h"

#include "document/messages.h"
#include "render/text/saturating.h"
#include "document/utf8_decoder.h"

#include <algorithm>

namespace pelvoran::text {
namespace {

constexpr int kDefaultPixelsPerEm = 16; // height 0: 12 points at 96 dpi

// n / d rounded half up, for n >= 0 and d > 0.
std::int64_t roundedDiv(std::int64_t n, std::int64_t d) { return (2 * n + d) / (2 * d); }
// n / d rounded half away from zero, for d > 0.
std::int64_t roundedSignedDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? roundedDiv(n, d) : -roundedDiv(-n, d); }

int asInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// A line's top edge lies at `centre` + thickness div 2 above the baseline, as a Windows text
// call places it; the first row is the strip row that starts there.
LineRows lineRows(std::int64_t centre, std::int64_t thickness)
{
    return {asInt(-(centre + thickness / 2)), asInt(std::max<std::int64_t>(1, thickness))};
}

} // namespace

SystemError sizeNotDrawable(std::int64_t pixels)
{
    return SystemError(messages::fontSizeNotDrawable(pixels));
}

SizedFontState::SizedFontState(const FontRequest& request, std::shared_ptr<const FaceChain> chain)
    : chain_(std::move(chain)), faces_(chain_->faces.size())
{
    const std::int64_t height = request.height;
    const std::int64_t asked = height == 0 ? kDefaultPixelsPerEm : (height < 0 ? -height : height);
    if (asked > kLargestTextPixels)
        throw sizeNotDrawable(asked);
    primary_ = -1;
    for (int i = 0; i < static_cast<int>(faces_.size()) && primary_ < 0; ++i)
        if (fontOf(i) != nullptr)
            primary_ = i;
    if (primary_ < 0)
        throw sizeNotDrawable(asked);

    const DesignMetrics& d = fontOf(primary_)->design();
    const std::int64_t upem = d.unitsPerEm;
    const std::int64_t ascent = std::max(0, d.winAscent);
    const std::int64_t descent = std::max(0, d.winDescent);
    std::int64_t ppem = asked;
    if (height > 0 && ascent + descent > 0)
        ppem = std::max<std::int64_t>(1, roundedDiv(height * upem, ascent + descent));
    if (ppem > kLargestTextPixels)
        throw sizeNotDrawable(asked);
    ppem_ = static_cast<int>(ppem);
    if (height > 0) {
        // The cell is exactly the height asked for.
        const std::int64_t above = ascent + descent > 0 ? roundedDiv(ascent * height, ascent + descent) : height;
        metrics_ = {asInt(above), asInt(height - above)};
    } else {
        metrics_ = {asInt(roundedDiv(ascent * ppem, upem)), asInt(roundedDiv(descent * ppem, upem))};
    }

    const auto scaled = [&](std::int64_t units) { return roundedSignedDiv(units * ppem, upem); };
    // Where a face gives no line values: a twentieth of the em, the underline centred in the
    // upper half of the descent and the strikeout at a third of the ascent.
    const std::int64_t underlineThickness =
        d.underlineThickness > 0 ? scaled(d.underlineThickness) : roundedDiv(ppem, 20);
    const std::int64_t underlineCentre = d.underlineThickness > 0 ? scaled(d.underlinePosition) : -(metrics_.descent / 2);
    underline_ = lineRows(underlineCentre, underlineThickness);
    underline_.offset = std::max(underline_.offset, 0); // never above the baseline
    strikeout_ = d.strikeoutThickness > 0 ? lineRows(scaled(d.strikeoutPosition), scaled(d.strikeoutThickness))
                                          : lineRows(metrics_.ascent / 3, underline_.thickness);

    OpenedFace& first = faces_[primary_];
    first.size = first.font->newSize(ppem_);
    if (first.size == nullptr)
        throw sizeNotDrawable(asked);
}

SizedFontState::~SizedFontState()
{
    for (OpenedFace& face : faces_)
        if (face.size != nullptr)
            face.font->releaseSize(face.size);
}

const FontFace* SizedFontState::fontOf(int face) const
{
    OpenedFace& opened = faces_[face];
    if (!opened.tried) {
        opened.tried = true;
        const FaceRef& ref = chain_->faces[face];
        opened.font = FontFace::open(ref.file, ref.index);
    }
    return opened.font.get();
}

CharGlyph SizedFontState::charGlyph(char32_t c) const
{
    if (auto found = chars_.find(c); found != chars_.end())
        return found->second;
    CharGlyph g{primary_, fontOf(primary_)->glyphOf(c), 0};
    // The first face of the sorted list that covers the character draws it.
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (!chain_->faces[i].covers(c))
            continue;
        const FontFace* font = fontOf(i);
        if (std::uint32_t glyph = font != nullptr ? font->glyphOf(c) : 0; glyph != 0) {
            g = {i, glyph, 0};
            break;
        }
    }
    const FontFace& font = *fontOf(g.face);
    g.advance = roundedDiv(font.advanceUnits(g.glyph) * ppem_, font.design().unitsPerEm);
    if (chain_->faces[g.face].syntheticBold)
        g.advance += 1; // as Windows widens a simulated bold glyph
    if (chars_.size() >= kCharCacheEntries)
        chars_.clear();
    chars_.emplace(c, g);
    return g;
}

std::shared_ptr<const GlyphImage> SizedFontState::glyphImage(const CharGlyph& g) const
{
    const std::uint64_t key = (static_cast<std::uint64_t>(g.face) << 32) | g.glyph;
    if (auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;
    OpenedFace& face = faces_[g.face];
    if (face.size == nullptr)
        face.size = face.font->newSize(ppem_);
    const FaceRef& ref = chain_->faces[g.face];
    auto image = std::make_shared<const GlyphImage>(
        face.size != nullptr ? face.font->rasterise(face.size, g.glyph, {ref.syntheticBold, ref.syntheticItalic})
                             : GlyphImage{});
    if (glyphBytes_ + image->bytes() > kGlyphCacheBytes) {
        glyphs_.clear(); // holders keep their images; a glyph is rasterised again the same way
        glyphBytes_ = 0;
    }
    glyphs_.emplace(key, image);
    glyphBytes_ += image->bytes();
    return image;
}

std::int64_t SizedFontState::advance(std::string_view utf8) const
{
    std::lock_guard lock(mutex_);
    std::int64_t width = 0;
    for (std::size_t at = 0; at < utf8.size();)
        width = saturatingAdd(width, charGlyph(decodeNext(utf8, at)).advance);
    return width;
}

std::pair<std::int64_t, std::int64_t> SizedFontState::inkColumns(std::int64_t x, std::string_view utf8) const
{
    // The lines span [x, pen); the glyphs their boxes. An empty range stays [x, x).
    std::int64_t left = x, right = x, pen = x;
    std::lock_guard lock(mutex_);
    for (std::size_t at = 0; at < utf8.size();) {
        const CharGlyph g = charGlyph(decodeNext(utf8, at));
        const std::shared_ptr<const GlyphImage> image = glyphImage(g);
        if (image->width > 0 && image->rows > 0) {
            const std::int64_t from = saturatingAdd(pen, image->left);
            left = std::min(left, from);
            right = std::max(right, saturatingAdd(from, image->width));
        }
        pen = saturatingAdd(pen, g.advance);
    }
    right = std::max(right, pen);
    return {left, right};
}

void SizedFontState::draw(const PixelTarget& target, std::int64_t x, std::int64_t y, std::string_view utf8,
                          Pixel colour, bool underline, bool strikeout) const
{
    if (utf8.empty() || target.pixels == nullptr || target.width <= 0 || target.height <= 0)
        return;
    struct Placed {
        std::int64_t pen;
        std::shared_ptr<const GlyphImage> image;
    };
    std::vector<Placed> placed;
    placed.reserve(utf8.size()); // at most one glyph a byte
    std::int64_t pen = x;
    {
        std::lock_guard lock(mutex_);
        for (std::size_t at = 0; at < utf8.size();) {
            const CharGlyph g = charGlyph(decodeNext(utf8, at));
            std::shared_ptr<const GlyphImage> image = glyphImage(g);
            if (image->width > 0)
                placed.push_back({pen, std::move(image)});
            pen = saturatingAdd(pen, g.advance);
        }
    }
    const std::int64_t baseline = saturatingAdd(y, metrics_.ascent);
    for (const Placed& p : placed)
        blendGlyph(target, *p.image, p.pen, baseline, colour);
    if (underline)
        fillLines(target, x, pen, saturatingAdd(baseline, underline_.offset), underline_.thickness, colour);
    if (strikeout)
        fillLines(target, x, pen, saturatingAdd(baseline, strikeout_.offset), strikeout_.thickness, colour);
}

} // namespace pelvoran::text
