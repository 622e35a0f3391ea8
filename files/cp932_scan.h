// Stepping through CP932 text one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelvoran {

constexpr bool isCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool isCp932TrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Bytes of the character at `pos` (< text.size()): 2 for a lead byte with its trail byte, else 1.
// A lead byte at the end of the text, or before a byte that cannot follow it, counts alone, so a
// scan never runs past the end and never swallows a quote, comma or blank of broken text.
constexpr std::size_t cp932CharLength(std::string_view text, std::size_t pos)
{
    if (isCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()
        && isCp932TrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

} // namespace pelvoran
