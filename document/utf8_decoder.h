// UTF-8 decoding, one character at a time: the text engine, the terminal's messages, phrases
// cut into tiles and the check for project files written as UTF-8 share it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelvoran {

struct Utf8Character {
    char32_t value = 0;
    std::size_t length = 0; // 0: the bytes start no well-formed sequence
};

// The character whose sequence starts at `at`. Ill-formed (length 0): a stray continuation
// byte, a lead byte that starts no sequence, an overlong form, a surrogate, a value past
// U+10FFFF, a sequence cut off by a byte that does not continue it or by the end.
inline Utf8Character decodeUtf8At(std::string_view s, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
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
        return {};
    }
    if (s.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {};
    return {value, length};
}

// The character at `at`, moving `at` past it; every byte sequence decodes: an ill-formed one
// gives U+FFFD and moves past its first byte only.
inline char32_t decodeNext(std::string_view s, std::size_t& at)
{
    const Utf8Character c = decodeUtf8At(s, at);
    if (c.length == 0) {
        ++at;
        return U'\uFFFD';
    }
    at += c.length;
    return c.value;
}

// Well-formed UTF-8 throughout (ASCII is).
inline bool isWellFormedUtf8(std::string_view s)
{
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Character c = decodeUtf8At(s, at);
        if (c.length == 0)
            return false;
        at += c.length;
    }
    return true;
}

} // namespace pelvoran
