#include "render/raster_surface.h"

#include "document/system_error.h"
#include "render/shape_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelvoran {
namespace {

// size × 96 / 72, rounded half away from zero, in 64 bits.
std::int64_t pointsToPixels(std::int64_t points)
{
    const std::int64_t scaled = points * 96;
    return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

} // namespace

RasterSurface::RasterSurface() : font_(TileFont::startUp()) {}
RasterSurface::~RasterSurface() = default;

RasterSurface::RasterSurface(const RasterSurface& other) { *this = other; }

RasterSurface& RasterSurface::operator=(const RasterSurface& other)
{
    if (this != &other) {
        PixelMemory copy = makePixels(other.width_, other.height_);
        if (!copy.empty())
            std::memcpy(copy.data(), other.pixels_.data(),
                        static_cast<std::size_t>(other.width_) * static_cast<std::size_t>(other.height_) * sizeof(Pixel));
        pixels_ = std::move(copy);
        width_ = other.width_;
        height_ = other.height_;
        rowOrigin_ = other.rowOrigin_;
        brushColor_ = other.brushColor_;
        penColor_ = other.penColor_;
        penWidth_ = other.penWidth_;
        opaqueText_ = other.opaqueText_;
        font_ = other.font_;
        fontColor_ = other.fontColor_;
        invalidateFont();
    }
    return *this;
}

std::int64_t RasterSurface::byteLimit() { return PELVORAN_SURFACE_BYTE_LIMIT; }

void RasterSurface::checkSize(int width, int height)
{
    if (width > 0 && height > byteLimit() / 4 / width)
        throw SystemError("画像が大きすぎて描画できません (" + std::to_string(width) + " x " + std::to_string(height) + ")");
}

PixelMemory RasterSurface::makePixels(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    checkSize(width, height);
    if (width == 0 || height == 0)
        return {};
    PixelMemory pixels = PixelMemory::allocate(width, height);
    if (pixels.empty())
        throw SystemError("画像のためのメモリが足りません (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    return pixels;
}

void RasterSurface::swapPixels(RasterSurface& other) noexcept
{
    std::swap(pixels_, other.pixels_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(rowOrigin_, other.rowOrigin_);
}

bool RasterSurface::samePixels(const RasterSurface& other) const
{
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    return count == 0 || std::memcmp(pixels_.data(), other.pixels_.data(), count * sizeof(Pixel)) == 0;
}

void RasterSurface::fillSpan(int y, std::int64_t x0, std::int64_t x1, Pixel pixel)
{
    const std::int64_t from = std::max<std::int64_t>(x0, 0);
    const std::int64_t to = std::min<std::int64_t>(x1, width_);
    if (from >= to || pixels_.empty())
        return;
    Pixel* row = scanLine(y);
    std::fill(row + from, row + to, pixel);
}

void RasterSurface::setSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    PixelMemory resized = makePixels(width, height);
    if (!resized.empty()) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        std::fill(resized.data(), resized.data() + count, pixelOf(brushColor_));
        const int keptWidth = std::min(width, width_);
        const int keptHeight = pixels_.empty() ? 0 : std::min(height, height_);
        for (int y = 0; y < keptHeight; ++y)
            std::memcpy(resized.data() + static_cast<std::ptrdiff_t>(y) * width, scanLine(y),
                        static_cast<size_t>(keptWidth) * sizeof(Pixel));
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void RasterSurface::recreate(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    checkSize(width, height);
    pixels_ = {};
    width_ = height_ = 0;
    pixels_ = makePixels(width, height);
    width_ = width;
    height_ = height;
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
    font_ = font;
    invalidateFont();
}

void RasterSurface::setFontSize(int points)
{
    const std::int64_t pixels = pointsToPixels(points);
    const int height = static_cast<int>(std::clamp<std::int64_t>(-pixels, INT32_MIN, INT32_MAX));
    // The same height keeps the text engine's font: the renderer sets the size for every tile.
    if (height == font_.height && sizedFont_)
        return;
    font_.height = height;
    invalidateFont();
}

int RasterSurface::fontSize() const
{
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

void RasterSurface::invalidateFont() { sizedFont_.reset(); }

void RasterSurface::fillRect(const PixelRect& rect)
{
    const Pixel pixel = pixelOf(brushColor_);
    const int top = std::max(rect.top, rowOrigin_);
    const int bottom = pixels_.empty() ? top : std::min(rect.bottom, rowOrigin_ + height_);
    for (int y = top; y < bottom; ++y)
        fillSpan(y, rect.left, rect.right, pixel);
}

void RasterSurface::drawOutlinedShape(int left, int top, int right, int bottom, std::int64_t cornerWidth,
                                      std::int64_t cornerHeight, bool ellipse)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const std::int64_t w = std::max(penWidth_, 1);
    // The pen is centred on the box's first and last pixel columns and rows.
    // Spans are made in the surface's own rows: the boxes move up by the row origin.
    const std::int64_t up = rowOrigin_;
    const SpanBox outer{left - w / 2, top - up - w / 2, right + (w - 1) / 2, bottom - up + (w - 1) / 2};
    const SpanBox inner{left + (w + 1) / 2, top - up + (w + 1) / 2, right - 1 - w / 2, bottom - up - 1 - w / 2};
    std::int64_t outerCornerW = 0, outerCornerH = 0, innerCornerW = 0, innerCornerH = 0;
    if (ellipse) {
        outerCornerW = outer.right - outer.left;
        outerCornerH = outer.bottom - outer.top;
        innerCornerW = inner.right - inner.left;
        innerCornerH = inner.bottom - inner.top;
    } else if (cornerWidth > 0 && cornerHeight > 0) {
        outerCornerW = cornerWidth + w - 1;
        outerCornerH = cornerHeight + w - 1;
        innerCornerW = std::max<std::int64_t>(cornerWidth - w - 1, 0);
        innerCornerH = std::max<std::int64_t>(cornerHeight - w - 1, 0);
    }
    const int rows = pixels_.empty() ? 0 : height_;
    // The outer shape in the pen colour with the inner one in the brush colour over it; each
    // pixel is written once: the pen only beside the inner span of its row.
    struct Span {
        std::int64_t x0 = 0, x1 = 0;
    };
    std::vector<Span> innerSpans(static_cast<size_t>(rows));
    forEachRoundBoxSpan(inner, innerCornerW, innerCornerH, rows,
                        [&](int y, std::int64_t x0, std::int64_t x1) { innerSpans[static_cast<size_t>(y)] = {x0, x1}; });
    const Pixel pen = pixelOf(penColor_);
    const Pixel brush = pixelOf(brushColor_);
    forEachRoundBoxSpan(outer, outerCornerW, outerCornerH, rows, [&](int y, std::int64_t x0, std::int64_t x1) {
        const Span in = innerSpans[static_cast<size_t>(y)];
        if (in.x0 >= in.x1) {
            fillSpan(rowOrigin_ + y, x0, x1, pen);
            return;
        }
        fillSpan(rowOrigin_ + y, x0, std::min(x1, in.x0), pen);
        fillSpan(rowOrigin_ + y, std::max(x0, in.x1), x1, pen);
    });
    for (int y = 0; y < rows; ++y) {
        const Span in = innerSpans[static_cast<size_t>(y)];
        if (in.x0 < in.x1)
            fillSpan(rowOrigin_ + y, in.x0, in.x1, brush);
    }
}

void RasterSurface::drawRectangle(int left, int top, int right, int bottom)
{
    drawOutlinedShape(left, top, right, bottom, 0, 0, false);
}

void RasterSurface::drawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    drawOutlinedShape(left, top, right, bottom, std::abs(std::int64_t{cornerWidth}), std::abs(std::int64_t{cornerHeight}),
                      false);
}

void RasterSurface::drawEllipse(int left, int top, int right, int bottom)
{
    drawOutlinedShape(left, top, right, bottom, 0, 0, true);
}

ColorValue RasterSurface::pixel(int x, int y) const
{
    if (x < 0 || y < rowOrigin_ || x >= width_ || std::int64_t{y} - rowOrigin_ >= height_ || pixels_.empty())
        return kWhite;
    return colorOfPixel(scanLine(y)[x]);
}

void RasterSurface::setPixel(int x, int y, ColorValue color)
{
    if (x < 0 || y < rowOrigin_ || x >= width_ || std::int64_t{y} - rowOrigin_ >= height_ || pixels_.empty())
        return;
    scanLine(y)[x] = pixelOf(color);
}

const Pixel* RasterSurface::scanLine(int y) const
{
    return pixels_.data() + (static_cast<std::ptrdiff_t>(y) - rowOrigin_) * width_;
}
Pixel* RasterSurface::scanLine(int y) { return pixels_.data() + (static_cast<std::ptrdiff_t>(y) - rowOrigin_) * width_; }

void RasterSurface::copyRect(const PixelRect& destRect, const DrawingSurface& source, const PixelRect& sourceRect)
{
    // Clip the source rectangle to the source image, then the mapped result to this surface.
    std::int64_t sx0 = std::max(sourceRect.left, 0), sy0 = std::max(sourceRect.top, 0);
    std::int64_t sx1 = std::min(sourceRect.right, source.width()), sy1 = std::min(sourceRect.bottom, source.height());
    const std::int64_t dx = std::int64_t{destRect.left} - sourceRect.left;
    const std::int64_t dy = std::int64_t{destRect.top} - sourceRect.top;
    sx0 = std::max(sx0, -dx);
    sy0 = std::max(sy0, rowOrigin_ - dy);
    const std::int64_t rows = pixels_.empty() ? 0 : height_;
    sx1 = std::min(sx1, width_ - dx);
    sy1 = std::min(sy1, rowOrigin_ + rows - dy);
    if (sx0 >= sx1 || sy0 >= sy1)
        return;
    for (std::int64_t y = sy0; y < sy1; ++y)
        std::memcpy(scanLine(static_cast<int>(y + dy)) + sx0 + dx, source.scanLine(static_cast<int>(y)) + sx0,
                    static_cast<size_t>(sx1 - sx0) * sizeof(Pixel));
}

} // namespace pelvoran
