// The anti-aliasing reduction: every complete k x k block of the work image averaged into one
// result pixel, each channel the block's sum div k².
#pragma once

#include "render/raster_surface.h"

#include <cstdint>
#include <vector>

namespace pelvoran {

// Reduces the top-left (width div k) x (height div k) complete k x k blocks of `work` into
// `result`, each channel the block's sum div k². k = 1 copies.
void reduceSupersampled(const DrawingSurface& work, int width, int height, int k, RasterSurface& result);

// Column sums of a piece of a block row, kept by a caller that reduces band after band.
struct ReductionRows {
    std::vector<std::uint32_t> redBlue;
    std::vector<std::uint32_t> green;
};

// Reduces the work rows [firstRow, firstRow + rows) (firstRow and rows multiples of k; the
// rows as `work.scanLine` gives them, at least result.width() × k pixels wide) into the result
// rows from firstRow div k on, result.width() pixels each.
void reduceRows(const DrawingSurface& work, int firstRow, int rows, int k, RasterSurface& result, ReductionRows& sums);

// The same for a piece of those rows: `work`'s scanLine(y)[0] is work column firstColumn, and
// the work columns [firstColumn, firstColumn + columns) (both multiples of k) are reduced into
// the result columns from firstColumn div k on.
void reducePiece(const DrawingSurface& work, int firstRow, int rows, int firstColumn, int columns, int k,
                 RasterSurface& result, ReductionRows& sums);

} // namespace pelvoran
