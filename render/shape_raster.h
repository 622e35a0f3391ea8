// Exact integer rasterisation of filled boxes, ellipses and rounded rectangles as row spans,
// so that shapes have the same pixels on every machine and every outline width.
#pragma once

#include <cstdint>
#include <functional>

namespace pelvoran {

// A box in 64-bit coordinates, right and bottom exclusive; outlines may reach past int range.
struct SpanBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
};

// Calls emit(y, x0, x1) for every row of the shape that intersects rows [0, clipHeight), with
// [x0, x1) the covered columns (not clipped horizontally). A corner ellipse of 0 x 0 is a plain
// box; corner sizes larger than the box are taken as the box's size, so the corner ellipse of a
// box-sized corner gives the ellipse itself.
void forEachRoundBoxSpan(const SpanBox& box, std::int64_t cornerWidth, std::int64_t cornerHeight,
                         std::int64_t clipHeight, const std::function<void(int, std::int64_t, std::int64_t)>& emit);

} // namespace pelvoran
