// Coverage blended between a pixel and the text colour, per channel in 8-bit values.
#pragma once

#include "render/text/text_engine.h"

#include <cstddef>
#include <cstdint>

namespace pelvoran::text {

// t div 255 for 0 <= t <= 65152 (every t below), without a division: exact in that range.
constexpr std::uint32_t divideBy255(std::uint32_t t) { return (t + 1 + (t >> 8)) >> 8; }

// Each channel becomes (existing × (255 − a) + colour × a + 127) div 255; the top byte is 0xFF.
constexpr Pixel blendCoverage(Pixel existing, Pixel colour, std::uint32_t coverage)
{
    const std::uint32_t keep = 255 - coverage;
    const auto channel = [&](int shift) {
        const std::uint32_t t = ((existing >> shift) & 0xFF) * keep + ((colour >> shift) & 0xFF) * coverage + 127;
        return divideBy255(t) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// One row of coverage values blended into `row`; branch-free, for the vectoriser.
inline void blendCoverageRow(Pixel* row, const std::uint8_t* coverage, std::size_t count, Pixel colour)
{
    for (std::size_t i = 0; i < count; ++i)
        row[i] = blendCoverage(row[i], colour, coverage[i]);
}

} // namespace pelvoran::text
