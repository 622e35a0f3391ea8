// Appending little- and big-endian numbers to byte buffers, for the file headers.
#pragma once

#include <cstdint>
#include <vector>

namespace pelvoran {

// The casts keep the low 8 bits, so everything above bit 15 is ignored: 0x12345678 appends 78 56.
inline void appendLe16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Relies on appendLe16 dropping the upper half: 0x12345678 appends 78 56 34 12.
inline void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    appendLe16(out, value);
    appendLe16(out, value >> 16);
}

inline void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Overwrites bytes in place instead of growing a buffer, so out must point at four writable bytes;
// 0x12345678 is stored as 12 34 56 78.
inline void storeBe32(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

} // namespace pelvoran
