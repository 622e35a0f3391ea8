// Colour values: red in bits 0-7, green 8-15, blue 16-23, stored as signed decimal text.
#pragma once

#include <cstdint>

namespace pelvoran {

using ColorValue = std::int32_t;

constexpr ColorValue kWhite = 16777215;
constexpr ColorValue kBlack = 0;
constexpr ColorValue kRed = 255;
constexpr ColorValue kStartTextColor = 10485760; // blue 160

// Bits 24 to 31 are ignored by these readers, so -1 gives 255 for each channel, as kWhite does.
constexpr int redOf(ColorValue c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF); }
constexpr int greenOf(ColorValue c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF); }
constexpr int blueOf(ColorValue c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF); }
// Channels wrap instead of clamping: 256 becomes 0. colorOf(0, 0, 160) is 160 * 65536 = 10485760,
// the value of kStartTextColor. The top byte stays 0, so the result is not negative.
constexpr ColorValue colorOf(int red, int green, int blue)
{
    return static_cast<ColorValue>(static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8)
                                   | (static_cast<std::uint32_t>(blue & 0xFF) << 16));
}

} // namespace pelvoran
