// The surface's text operations, over the core's text engine.
#include "render/raster_surface.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"

#include <algorithm>
#include <climits>

namespace pelvoran {

// Text comes in as CP932 and is converted to UTF-8 before the font measures or draws it. Every
// method here works through sizedFont(), which builds the font from font_ when none is kept and
// reuses it afterwards. Empty text is answered without building a font.
const SizedFont& RasterSurface::sizedFont()
{
    if (!sizedFont_) {
        FontRequest request;
        request.family = cp932ToUtf8(font_.name);
        request.height = font_.height;
        request.bold = font_.bold;
        request.italic = font_.italic;
        request.underline = font_.underline;
        request.strikeout = font_.strikeout;
        sizedFont_ = pelvoran::sizedFont(request);
    }
    return *sizedFont_;
}

int RasterSurface::textWidth(const std::string& text)
{
    if (text.empty())
        return 0;
    // The advance is 64-bit, so a text too wide for int raises an error instead of wrapping to a
    // wrong width.
    const std::int64_t width = sizedFont().advance(cp932ToUtf8(text));
    if (width > INT_MAX)
        throw SystemError(messages::kTextTooWideToDraw);
    return static_cast<int>(width);
}

int RasterSurface::textHeight(const std::string& text)
{
    if (text.empty())
        return 0;
    // The height depends on the font alone: every non-empty text gives the same value.
    const TextMetrics m = sizedFont().metrics();
    return m.ascent + m.descent;
}

int RasterSurface::fontAscent() { return sizedFont().metrics().ascent; }

std::pair<std::int64_t, std::int64_t> RasterSurface::textInkColumns(int x, const std::string& text)
{
    // An empty range tells the caller that no column is touched; tileColumnsOf then keeps the
    // outline's columns.
    if (text.empty())
        return {x, x};
    const SizedFont& font = sizedFont();
    const std::string utf8 = cp932ToUtf8(text);
    auto [left, right] = font.inkColumns(x, utf8);
    if (opaqueText_)
        right = std::max<std::int64_t>(right, std::int64_t{x} + font.advance(utf8));
    return {left, right};
}

void RasterSurface::drawText(int x, int y, const std::string& text)
{
    // A surface without pixels can still measure text, but has nothing to draw into.
    if (text.empty() || pixels_.empty())
        return;
    const SizedFont& font = sizedFont();
    const std::string utf8 = cp932ToUtf8(text);
    // The text cell is filled in the brush colour first, since filling it later would cover the
    // glyphs.
    if (opaqueText_) {
        const TextMetrics m = font.metrics();
        const std::int64_t right = std::int64_t{x} + font.advance(utf8);
        const std::int64_t bottom = std::int64_t{y} + m.ascent + m.descent;
        // The ends are capped before narrowing to int; fillRect then clips them to the surface.
        fillRect({x, y, static_cast<int>(std::min<std::int64_t>(right, INT_MAX)),
                  static_cast<int>(std::min<std::int64_t>(bottom, INT_MAX))});
    }
    const PixelTarget target{pixels_.data(), stride_, columnOrigin_, rowOrigin_, width_, height_};
    font.draw(target, x, y, utf8, pixelOf(fontColor_));
}

} // namespace pelvoran
