// The surface's pixels and sizes, its drawing state, and pixel access.
#include "render/raster_surface.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <algorithm>
#include <climits>
#include <atomic>
#include <cstring>

namespace pelvoran {
namespace {

// size × 96 / 72, rounded half away from zero, in 64 bits.
std::int64_t pointsToPixels(std::int64_t points)
{
    // Adding 36, half the divisor, before a division that truncates towards zero rounds halves up;
    // a negative value is negated first so that it rounds the same way. 11 points: 1056 + 36 =
    // 1092, and 1092 / 72 gives 15.
    const std::int64_t scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

} // namespace

RasterSurface::RasterSurface() : font_(TileFont::startUp()) {}
RasterSurface::~RasterSurface() = default;

namespace {
// Atomic, so one thread may set the limit while others check sizes. Relaxed order is enough
// because no other data is published through it.
std::atomic<std::int64_t> surfaceByteLimit{PELVORAN_SURFACE_BYTE_LIMIT};
}

std::int64_t RasterSurface::byteLimit() { return surfaceByteLimit.load(std::memory_order_relaxed); }
void RasterSurface::setByteLimit(std::int64_t bytes) { surfaceByteLimit.store(bytes, std::memory_order_relaxed); }

void RasterSurface::checkSize(int width, int height)
{
    // Dividing the limit avoids a product that could overflow. At a limit of 4000 bytes and width
    // 30, 1000 / 30 gives 33: 33 rows (3960 bytes) pass and 34 throw.
    if (width > 0 && height > byteLimit() / 4 / width)
        throw SystemError(messages::imageTooLargeToDraw(width, height));
}

PixelMemory RasterSurface::makePixels(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    checkSize(width, height);
    // An empty size is no error. It has to leave here, because empty memory after allocate() is
    // taken as out of memory.
    if (width == 0 || height == 0)
        return {};
    PixelMemory pixels = PixelMemory::allocate(width, height);
    if (pixels.empty())
        throw SystemError(messages::outOfImageMemory(width, height));
    return pixels;
}

void RasterSurface::swapPixels(RasterSurface& other) noexcept
{
    // scanLine() and holds() combine all six fields, so they must change hands together.
    std::swap(pixels_, other.pixels_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(stride_, other.stride_);
    std::swap(rowOrigin_, other.rowOrigin_);
    std::swap(columnOrigin_, other.columnOrigin_);
}

void RasterSurface::setSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Made while the old pixels still exist, so a throw leaves the surface as it was; both blocks
    // are held until the move below.
    PixelMemory resized = makePixels(width, height);
    if (!resized.empty()) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        std::fill(resized.data(), resized.data() + count, pixelOf(brushColor_));
        const int keptWidth = std::min(width, width_);
        // A 0 x 5 surface has height 5 but no pixels, so the height alone does not prove that
        // there are rows to copy.
        const int keptHeight = pixels_.empty() ? 0 : std::min(height, height_);
        for (int y = 0; y < keptHeight; ++y)
            std::memcpy(resized.data() + static_cast<std::ptrdiff_t>(y) * width, scanLine(y),
                        static_cast<size_t>(keptWidth) * sizeof(Pixel));
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    stride_ = width;
}

void RasterSurface::recreate(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Checked before the release, so a request over the limit throws with the old pixels intact.
    checkSize(width, height);
    pixels_ = {};
    // If the allocation below throws, the surface is left a consistent 0 x 0 instead of claiming
    // rows it no longer has.
    width_ = height_ = stride_ = 0;
    pixels_ = makePixels(width, height);
    width_ = width;
    height_ = height;
    stride_ = width;
}

void RasterSurface::widenKeepingColumns(int width, int keptColumns)
{
    width = std::max(width, 0);
    keptColumns = std::clamp(keptColumns, 0, std::min(width, width_));
    // The rows already have the room, so only the width changes and no pixel moves; this also
    // serves narrowing.
    if (width <= stride_ && !pixels_.empty()) {
        checkSize(width, height_);
        width_ = width;
        return;
    }
    // A quarter more room, within the size limit.
    const std::int64_t wanted = std::int64_t{width} + width / 4;
    const std::int64_t limit = height_ > 0 ? byteLimit() / 4 / height_ : wanted;
    // Never below the requested width: for width 1000, a limit of 1100 columns cuts the wanted
    // 1250 to 1100, while a limit of 900 still gives 1000, which makePixels() then refuses.
    const int room = static_cast<int>(std::clamp<std::int64_t>(std::min(wanted, limit), width, INT_MAX));
    PixelMemory widened = makePixels(room, height_);
    // scanLine() reads through the old pixels and stride, so the members may change only after
    // this loop.
    for (int y = 0; y < height_ && keptColumns > 0 && !widened.empty(); ++y)
        std::memcpy(widened.data() + static_cast<std::ptrdiff_t>(y) * room, scanLine(y + rowOrigin_),
                    static_cast<std::size_t>(keptColumns) * sizeof(Pixel));
    pixels_ = std::move(widened);
    width_ = width;
    stride_ = pixels_.empty() ? width : room;
}

void RasterSurface::setBrushColor(ColorValue color)
{
    brushColor_ = color;
    opaqueText_ = true;
}

void RasterSurface::setPenWidth(int width)
{
    if (width >= 0)
        penWidth_ = width;
}

void RasterSurface::setFont(const TileFont& font)
{
    // The same font keeps the text engine's font: every band starts from the strip's font.
    if (font == font_ && sizedFont_)
        return;
    font_ = font;
    invalidateFont();
}

void RasterSurface::setFontSize(int points)
{
    const std::int64_t pixels = pointsToPixels(points);
    // The sign turns: 10 points become 13 pixels and height -13. The clamp matters for huge sizes,
    // whose pixel count exceeds 32 bits.
    const int height = static_cast<int>(std::clamp<std::int64_t>(-pixels, INT32_MIN, INT32_MAX));
    // The same height keeps the text engine's font: the renderer sets the size for every tile.
    if (height == font_.height && sizedFont_)
        return;
    font_.height = height;
    invalidateFont();
}

int RasterSurface::fontSize() const
{
    // Widened first, since negating the lowest 32-bit height would overflow. Height -13 gives 936
    // + 48 = 984, and 984 / 96 is 10 points again.
    const std::int64_t height = font_.height;
    const std::int64_t scaled = -height * 72;
    const std::int64_t points = scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96);
    return static_cast<int>(points);
}

void RasterSurface::setFontName(const std::string& cp932Name)
{
    font_.name = cp932Name;
    invalidateFont();
}

void RasterSurface::setFontBold(bool bold)
{
    font_.bold = bold;
    invalidateFont();
}

// Whatever changes font_ must end here, or text would go on using the font made for the old
// values.
void RasterSurface::invalidateFont() { sizedFont_.reset(); }

ColorValue RasterSurface::pixel(int x, int y) const
{
    if (!holds(x, y))
        return kWhite;
    // The row starts at the image column columnOrigin_: with origin 100, x = 103 is index 3.
    return colorOfPixel(scanLine(y)[x - columnOrigin_]);
}

void RasterSurface::setPixel(int x, int y, ColorValue color)
{
    if (!holds(x, y))
        return;
    scanLine(y)[x - columnOrigin_] = pixelOf(color);
}

bool RasterSurface::holds(int x, int y) const
{
    // The differences are taken in 64 bits because a large coordinate less a negative origin may
    // not fit in an int.
    return !pixels_.empty() && x >= columnOrigin_ && y >= rowOrigin_ && std::int64_t{x} - columnOrigin_ < width_
           && std::int64_t{y} - rowOrigin_ < height_;
}

const Pixel* RasterSurface::scanLine(int y) const
{
    // No bounds check: y must be an image row the surface holds. With origin 64 and stride 1250,
    // row 66 starts 2500 pixels in. The cast keeps the product of a large surface from overflowing
    // an int.
    return pixels_.data() + (static_cast<std::ptrdiff_t>(y) - rowOrigin_) * stride_;
}
Pixel* RasterSurface::scanLine(int y) { return pixels_.data() + (static_cast<std::ptrdiff_t>(y) - rowOrigin_) * stride_; }

} // namespace pelvoran
