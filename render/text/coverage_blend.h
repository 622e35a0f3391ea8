// Coverage blended between a pixel and the text colour, per channel in 8-bit values.
#pragma once

#include "render/text/text_engine.h"

#include <cstdint>

namespace pelvoran::text {

// Each channel becomes (existing × (255 − a) + colour × a + 127) div 255; the top byte stays 0xFF.
inline Pixel blendCoverage(Pixel existing, Pixel colour, unsigned coverage)
{
    if (coverage == 0)
        return existing;
    if (coverage >= 255)
        return 0xFF000000u | colour;
    const unsigned keep = 255 - coverage;
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned bg = (existing >> shift) & 0xFF;
        const unsigned fg = (colour >> shift) & 0xFF;
        out |= static_cast<Pixel>((bg * keep + fg * coverage + 127) / 255) << shift;
    }
    return out;
}

// One row of coverage values blended into `row` (as many pixels as `count`).
inline void blendCoverageRow(Pixel* row, const std::uint8_t* coverage, std::size_t count, Pixel colour)
{
    for (std::size_t i = 0; i < count; ++i)
        row[i] = blendCoverage(row[i], colour, coverage[i]);
}

} // namespace pelvoran::text
