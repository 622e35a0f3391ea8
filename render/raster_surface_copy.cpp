// Copies between surfaces: a whole surface with its drawing state, a rectangle of pixels,
// and the comparison of two surfaces' pixels.
#include "render/raster_surface.h"

#include <algorithm>
#include <cstring>

namespace pelvoran {

// Rows are addressed through each surface's own stride, so surfaces with different memory layouts
// can be copied and compared. Copy construction goes through assignment, which packs the rows and
// takes over the origins and drawing state. samePixels looks at size and pixels alone, while
// copyRect moves a clipped block and leaves the drawing state as it is.
RasterSurface::RasterSurface(const RasterSurface& other) { *this = other; }

RasterSurface& RasterSurface::operator=(const RasterSurface& other)
{
    if (this != &other) {
        // The new memory is filled before any member changes, so a throw while making it leaves
        // this surface as it was.
        PixelMemory copy = makePixels(other.width_, other.height_);
        for (int y = 0; y < other.height_ && !copy.empty(); ++y)
            std::memcpy(copy.data() + static_cast<std::ptrdiff_t>(y) * other.width_,
                        other.pixels_.data() + static_cast<std::ptrdiff_t>(y) * other.stride_,
                        static_cast<std::size_t>(other.width_) * sizeof(Pixel));
        pixels_ = std::move(copy);
        width_ = other.width_;
        height_ = other.height_;
        // The copy has no row padding: a source of width 100 and stride 128 becomes a surface of
        // stride 100.
        stride_ = other.width_;
        rowOrigin_ = other.rowOrigin_;
        columnOrigin_ = other.columnOrigin_;
        brushColor_ = other.brushColor_;
        penColor_ = other.penColor_;
        penWidth_ = other.penWidth_;
        opaqueText_ = other.opaqueText_;
        font_ = other.font_;
        fontColor_ = other.fontColor_;
        // sizedFont() builds only when none is kept, so the one made for the old font_ must go.
        invalidateFont();
    }
    return *this;
}

bool RasterSurface::samePixels(const RasterSurface& other) const
{
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    if (width_ == 0 || height_ == 0)
        return true;
    for (int y = 0; y < height_; ++y)
        if (std::memcmp(pixels_.data() + static_cast<std::ptrdiff_t>(y) * stride_,
                        other.pixels_.data() + static_cast<std::ptrdiff_t>(y) * other.stride_,
                        static_cast<std::size_t>(width_) * sizeof(Pixel)) != 0)
            return false;
    return true;
}

// Only the left and top of destRect are used: sourceRect sets the size, and nothing is scaled.
void RasterSurface::copyRect(const PixelRect& destRect, const DrawingSurface& source, const PixelRect& sourceRect)
{
    // Clip the source rectangle to the source image, then the mapped result to this surface.
    std::int64_t sx0 = std::max(sourceRect.left, 0), sy0 = std::max(sourceRect.top, 0);
    std::int64_t sx1 = std::min(sourceRect.right, source.width()), sy1 = std::min(sourceRect.bottom, source.height());
    // Adding dx turns a source column into one of this surface: with lefts 10 and 4, dx is 6 and
    // column 4 lands on 10.
    const std::int64_t dx = std::int64_t{destRect.left} - sourceRect.left;
    const std::int64_t dy = std::int64_t{destRect.top} - sourceRect.top;
    sx0 = std::max(sx0, columnOrigin_ - dx);
    sy0 = std::max(sy0, rowOrigin_ - dy);
    // Without pixel memory there are no rows to write, so the range ends up empty and the copy
    // returns early.
    const std::int64_t rows = pixels_.empty() ? 0 : height_;
    sx1 = std::min(sx1, columnOrigin_ + width_ - dx);
    sy1 = std::min(sy1, rowOrigin_ + rows - dy);
    if (sx0 >= sx1 || sy0 >= sy1)
        return;
    for (std::int64_t y = sy0; y < sy1; ++y)
        std::memcpy(scanLine(static_cast<int>(y + dy)) + (sx0 + dx - columnOrigin_), source.scanLine(static_cast<int>(y)) + sx0,
                    static_cast<size_t>(sx1 - sx0) * sizeof(Pixel));
}

} // namespace pelvoran
