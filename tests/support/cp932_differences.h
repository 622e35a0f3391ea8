// Characters whose CP932 code stands for another character, or for none, in Shift_JIS: the
// Microsoft mappings of the JIS row 1 symbols, the NEC row 13 and the NEC-selected and IBM
// extensions, and the two single bytes that Shift_JIS reads as yen and overline. A converter
// opened for the wrong table gets every one of them wrong.
#pragma once

#include <string>

namespace pelvoran::test {

struct Cp932Character {
    std::string cp932; // the bytes as a project file holds them
    std::string utf8;  // the character they stand for
};

inline const Cp932Character kCp932Differences[] = {
    {"\x81\x60", "\xEF\xBD\x9E"}, // ～ U+FF5E (Shift_JIS: wave dash U+301C)
    {"\x81\x5F", "\xEF\xBC\xBC"}, // ＼ U+FF3C
    {"\x81\x7C", "\xEF\xBC\x8D"}, // － U+FF0D (Shift_JIS: minus sign U+2212)
    {"\x81\x61", "\xE2\x88\xA5"}, // ∥ U+2225 (Shift_JIS: double vertical line U+2016)
    {"\x81\xCA", "\xEF\xBF\xA2"}, // ￢ U+FFE2 (Shift_JIS: not sign U+00AC)
    {"\x87\x40", "\xE2\x91\xA0"}, // ① U+2460, NEC row 13
    {"\x87\x54", "\xE2\x85\xA0"}, // Ⅰ U+2160, NEC row 13
    {"\xED\x40", "\xE7\xBA\x8A"}, // 纊 U+7E8A, NEC-selected IBM extension
    {"\xFA\x40", "\xE2\x85\xB0"}, // ⅰ U+2170, IBM extension
    {"\xFB\xFC", "\xE9\xAB\x99"}, // 髙 U+9AD9, IBM extension
    {"\x5C", "\\"},               // Shift_JIS: yen sign U+00A5
    {"\x7E", "~"},                // Shift_JIS: overline U+203E
};

} // namespace pelvoran::test
