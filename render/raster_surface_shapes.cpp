// The surface's fills and outlined shapes, drawn as row spans in the brush and pen colours.
#include "render/raster_surface.h"

#include "render/shape_raster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pelvoran {

void RasterSurface::fillSpan(int y, std::int64_t x0, std::int64_t x1, Pixel pixel)
{
    const std::int64_t from = std::max<std::int64_t>(x0, columnOrigin_) - columnOrigin_;
    const std::int64_t to = std::min<std::int64_t>(x1, std::int64_t{columnOrigin_} + width_) - columnOrigin_;
    if (from >= to || pixels_.empty())
        return;
    Pixel* row = scanLine(y);
    std::fill(row + from, row + to, pixel);
}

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
    // The inner spans of the rows, in memory the surface keeps for every shape it draws.
    std::vector<RowSpan>& innerSpans = innerSpans_;
    innerSpans.assign(static_cast<size_t>(rows), RowSpan{});
    forEachRoundBoxSpan(inner, innerCornerW, innerCornerH, rows,
                        [&](int y, std::int64_t x0, std::int64_t x1) { innerSpans[static_cast<size_t>(y)] = {x0, x1}; });
    const Pixel pen = pixelOf(penColor_);
    const Pixel brush = pixelOf(brushColor_);
    forEachRoundBoxSpan(outer, outerCornerW, outerCornerH, rows, [&](int y, std::int64_t x0, std::int64_t x1) {
        const RowSpan in = innerSpans[static_cast<size_t>(y)];
        if (in.x0 >= in.x1) {
            fillSpan(rowOrigin_ + y, x0, x1, pen);
            return;
        }
        fillSpan(rowOrigin_ + y, x0, std::min(x1, in.x0), pen);
        fillSpan(rowOrigin_ + y, std::max(x0, in.x1), x1, pen);
    });
    for (int y = 0; y < rows; ++y) {
        const RowSpan in = innerSpans[static_cast<size_t>(y)];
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

} // namespace pelvoran
