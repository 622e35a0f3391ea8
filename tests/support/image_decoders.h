// Independent decoders of the files the program writes, for tests, fuzzers and benchmarks:
// libpng, libjpeg, and the BMP headers and pixels read by hand from the format's layout.
#pragma once

#include "render/pixel_memory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelvoran::test {

struct DecodedImage {
    std::string problem; // empty when the whole file was read
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // 0xAARRGGBB, top row first; empty with Keep::Nothing

    // PNG only: the header's colour type and bit depth, and for a palette image the palette
    // (0xFFRRGGBB) and each pixel's index, top row first.
    int pngColorType = -1;
    int pngBitDepth = 0;
    bool pngInterlaced = false;
    std::vector<Pixel> palette;
    std::vector<std::uint8_t> indices;

    bool ok() const { return problem.empty(); }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Keep::Nothing reads every row to the end and keeps none, for files too large to hold twice.
enum class Keep { Pixels, Nothing };

// Every row through libpng's classic reader, which takes the widths the format allows (libpng's
// default limit is 10^6); expanded to 8-bit RGB with alpha 0xFF where the file has none, a
// palette image through its palette (without transparency). Bytes after IEND are a problem.
DecodedImage decodePng(const std::uint8_t* data, std::size_t size, Keep keep = Keep::Pixels);

// libjpeg's reading as RGB, alpha 0xFF.
DecodedImage decodeJpeg(const std::uint8_t* data, std::size_t size, Keep keep = Keep::Pixels);

// An uncompressed or bit-field BMP with a 40-byte or larger info header, bottom row first, of
// 1, 4, 8, 16, 24 or 32 bits; its size fields must agree with the file's size.
DecodedImage decodeBmp(const std::uint8_t* data, std::size_t size, Keep keep = Keep::Pixels);

template <typename Bytes>
DecodedImage decodePng(const Bytes& bytes, Keep keep = Keep::Pixels)
{
    return decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), keep);
}
template <typename Bytes>
DecodedImage decodeJpeg(const Bytes& bytes, Keep keep = Keep::Pixels)
{
    return decodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), keep);
}
template <typename Bytes>
DecodedImage decodeBmp(const Bytes& bytes, Keep keep = Keep::Pixels)
{
    return decodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), keep);
}

} // namespace pelvoran::test
