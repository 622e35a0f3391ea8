// How every number held as text is read, and how numbers are written back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

// Leading blanks are skipped; then either an optional sign and decimal digits, or a hexadecimal
// number after "$", "x", "X", "0x" or "0X" with no sign before it; nothing may follow. Decimal
// values must fit a signed 32-bit integer; hexadecimal ones 32 bits, taken as signed.
std::optional<std::int32_t> parseIntegerText(std::string_view text);

// The text as an integer, or SystemError messages::notAnInteger of the text.
std::int32_t integerOf(std::string_view cp932Text);

// The text as an integer, or the fallback when it is not one.
std::int32_t integerOr(std::string_view text, std::int32_t fallback);

// Plain signed decimal.
std::string decimalText(std::int64_t value);

} // namespace pelvoran
