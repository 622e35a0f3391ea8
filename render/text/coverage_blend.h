// Coverage blended between a pixel and the text colour, per channel in 8-bit values.
#pragma once

#include "render/text/text_engine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Pixels [0, count) of one row blended with their coverage; branch-free, in 16-bit lanes for
// the vectoriser (every intermediate value fits in 16 bits).
inline void blendCoverageRun(Pixel* row, const std::uint8_t* coverage, std::size_t count, Pixel colour)
{
    const auto red = static_cast<std::uint16_t>((colour >> 16) & 0xFF);
    const auto green = static_cast<std::uint16_t>((colour >> 8) & 0xFF);
    const auto blue = static_cast<std::uint16_t>(colour & 0xFF);
    const auto mix = [](std::uint16_t existing, std::uint16_t text, std::uint16_t a, std::uint16_t keep) {
        const auto t = static_cast<std::uint16_t>(existing * keep + text * a + 127);
        return static_cast<std::uint16_t>((t + 1 + (t >> 8)) >> 8);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel p = row[i];
        const std::uint16_t a = coverage[i];
        const auto keep = static_cast<std::uint16_t>(255 - a);
        const std::uint16_t r = mix(static_cast<std::uint16_t>((p >> 16) & 0xFF), red, a, keep);
        const std::uint16_t g = mix(static_cast<std::uint16_t>((p >> 8) & 0xFF), green, a, keep);
        const std::uint16_t b = mix(static_cast<std::uint16_t>(p & 0xFF), blue, a, keep);
        row[i] = 0xFF000000u | static_cast<Pixel>(r) << 16 | static_cast<Pixel>(g) << 8 | b;
    }
}

// One row of coverage values blended into `row`. Blending coverage 0 keeps the pixel, so
// pieces of 16 pixels without coverage are passed over (most of a glyph's box is empty).
inline void blendCoverageRow(Pixel* row, const std::uint8_t* coverage, std::size_t count, Pixel colour)
{
    constexpr std::size_t kPiece = 16;
    std::size_t i = 0;
    for (; i + kPiece <= count; i += kPiece) {
        std::uint64_t first = 0, second = 0;
        std::memcpy(&first, coverage + i, 8);
        std::memcpy(&second, coverage + i + 8, 8);
        if ((first | second) != 0)
            blendCoverageRun(row + i, coverage + i, kPiece, colour);
    }
    blendCoverageRun(row + i, coverage + i, count - i, colour);
}

} // namespace pelvoran::text
