// The codec libraries alone on the strip's pixels: the floors that our PNG and JPEG export are
// measured against. The pixels are prepared beforehand, outside any timing.
#pragma once

#include "reference_jpeg.h"
#include "render/drawing_surface.h"

#include <cstdint>
#include <vector>

namespace pelvoran::bench {

using Bytes = std::vector<std::uint8_t>;

// Filter byte 1 and the Sub-filtered RGB bytes of every row, as the PNG stream holds them.
Bytes filteredRows(const DrawingSurface& image);

// Red, green, blue per pixel, top row first.
Bytes rgbPixels(const DrawingSurface& image);

// libjpeg alone with the export's settings on `rgb`: the test kit's reference encoder, the one
// the JPEG writer's bytes are tested against.
using test::referenceJpeg;

} // namespace pelvoran::bench
