#include "render/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace pelvoran {
namespace {

// Inset from each side of row j (0-based, from the top) of an ellipse inscribed in a
// width x height box: the columns whose centres lie inside the ellipse. The inset is
// computed on the upper half and mirrored, so shapes are exactly symmetric, and every row
// keeps at least its middle pixel(s), so the ellipse touches all four sides of its box.
std::int64_t ellipseInset(std::int64_t width, std::int64_t height, std::int64_t j)
{
    const std::int64_t mirrored = std::min(j, height - 1 - j);
    const double a = static_cast<double>(width) / 2.0;
    const double b = static_cast<double>(height) / 2.0;
    const double dy = b - (static_cast<double>(mirrored) + 0.5);
    const double t = 1.0 - (dy * dy) / (b * b);
    const double halfWidth = t > 0.0 ? a * std::sqrt(t) : 0.0;
    // Column i (centre i + 0.5) is inside when |i + 0.5 - a| <= halfWidth.
    auto inset = static_cast<std::int64_t>(std::ceil(a - halfWidth - 0.5 - 1e-9));
    const std::int64_t middle = (width - 1) / 2;
    return std::clamp<std::int64_t>(inset, 0, middle);
}

} // namespace

void forEachRoundBoxSpan(const SpanBox& box, std::int64_t cornerWidth, std::int64_t cornerHeight,
                         std::int64_t clipHeight, const std::function<void(int, std::int64_t, std::int64_t)>& emit)
{
    if (box.empty() || clipHeight <= 0)
        return;
    const std::int64_t width = box.right - box.left;
    const std::int64_t height = box.bottom - box.top;
    const std::int64_t cw = std::clamp<std::int64_t>(cornerWidth, 0, width);
    const std::int64_t ch = std::clamp<std::int64_t>(cornerHeight, 0, height);
    const bool rounded = cw > 0 && ch > 0;
    const std::int64_t cornerRows = rounded ? ch / 2 : 0;

    const std::int64_t firstRow = std::max<std::int64_t>(box.top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(box.bottom, clipHeight);
    for (std::int64_t y = firstRow; y < lastRow; ++y) {
        const std::int64_t j = y - box.top;
        std::int64_t inset = 0;
        if (j < cornerRows)
            inset = ellipseInset(cw, ch, j);
        else if (j >= height - cornerRows)
            inset = ellipseInset(cw, ch, j - (height - ch));
        emit(static_cast<int>(y), box.left + inset, box.right - inset);
    }
}

} // namespace pelvoran
