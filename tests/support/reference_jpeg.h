// libjpeg alone with the export's settings: what our JPEG writer's bytes are tested against
// and what the JPEG benchmarks measure it against.
#pragma once

#include "render/pixel_memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelvoran::test {

// Red, green, blue of `count` pixels (0x..RRGGBB), appended to `rgb`.
void appendRgb(std::vector<std::uint8_t>& rgb, const Pixel* pixels, std::size_t count);

// JCS_RGB input, libjpeg's defaults, float DCT, quality 70 baseline with all tables, into
// libjpeg's own memory destination. `rgb` holds the rows top first.
std::vector<std::uint8_t> referenceJpeg(const std::vector<std::uint8_t>& rgb, int width, int height);

} // namespace pelvoran::test
