// Pixel images held by a test, for the image writers: seeded random or flat, viewed at any depth.
#pragma once

#include "files/image_view.h"

#include <cstdint>
#include <random>
#include <vector>

namespace pelvoran::test {

// The pixels and, for indexed views, one index per pixel.
struct SyntheticImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;          // 0xFFRRGGBB
    std::vector<std::uint8_t> indices;  // one per pixel, for indexed views

    ImageView view(int depth = 32) const
    {
        ImageView v;
        v.width = width;
        v.height = height;
        v.depth = depth;
        v.pixelRow = [this](int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
        v.indexRow = [this](int y) { return indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
        return v;
    }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Seeded random pixels, so that a failure can be repeated; indices of `indexBits` bits.
inline SyntheticImage randomImage(int width, int height, unsigned seed, int indexBits = 8)
{
    SyntheticImage image;
    image.width = width;
    image.height = height;
    std::mt19937 random(seed);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.pixels.resize(n);
    image.indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        image.pixels[i] = 0xFF000000u | (random() & 0xFFFFFFu);
        image.indices[i] = static_cast<std::uint8_t>(random() & ((1u << indexBits) - 1));
    }
    return image;
}

inline SyntheticImage filledImage(int width, int height, Pixel pixel)
{
    SyntheticImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel);
    image.indices.assign(image.pixels.size(), 0);
    return image;
}

} // namespace pelvoran::test
