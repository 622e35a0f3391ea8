// UTF-8 decoding for the engine: every byte sequence decodes, an ill-formed one as U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelvoran::text {

// The character at `at`, moving `at` past it. An ill-formed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence) gives
// U+FFFD and moves past its first byte only.
inline char32_t decodeNext(std::string_view s, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return U'\uFFFD';
    }
    if (s.size() - at < length) {
        ++at;
        return U'\uFFFD';
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return U'\uFFFD';
    }
    at += length;
    return value;
}

} // namespace pelvoran::text
