// Signed 32-bit arithmetic that wraps around like the layout's machine integers,
// without the undefined behaviour of signed overflow.
#pragma once

#include <cstdint>

namespace pelvoran {

constexpr std::int32_t wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}
constexpr std::int32_t addWrap(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} + b); }
constexpr std::int32_t subWrap(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} - b); }
constexpr std::int32_t mulWrap(std::int32_t a, std::int32_t b) { return wrap32(std::int64_t{a} * b); }
// value × percent div 100, the product taken in 32 bits.
constexpr std::int32_t percentOf(std::int32_t value, std::int32_t percent) { return mulWrap(value, percent) / 100; }

} // namespace pelvoran
