// A small image of any surface depth made from fuzz bytes, for the raster writers.
#pragma once

#include "files/image_view.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <vector>

namespace pelvoran::fuzz {

// The pixels live beside the view, which reads them in place.
struct FuzzedImage {
    std::vector<Pixel> pixels;          // depths 16, 24, 32
    std::vector<std::uint8_t> indices;  // depths 1, 4, 8: one index per pixel, any byte value
    ImageView view;
};

inline constexpr int kSurfaceDepths[] = {1, 4, 8, 16, 24, 32};

// Width and height 1 to 64; the depth, the colour table (any length, so that missing entries
// occur) and for 16 and 32 bits optional bit fields, all from the provider. Masks are
// contiguous and disjoint, as a surface reports them, or all 0 for the defaults.
inline std::unique_ptr<FuzzedImage> makeFuzzedImage(FuzzedDataProvider& in)
{
    auto image = std::make_unique<FuzzedImage>();
    ImageView& v = image->view;
    v.depth = in.PickValueInArray(kSurfaceDepths);
    v.width = in.ConsumeIntegralInRange(1, 64);
    v.height = in.ConsumeIntegralInRange(1, 64);
    const std::size_t count = static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height);
    if (v.indexed()) {
        const int entries = in.ConsumeIntegralInRange(0, 1 << v.depth);
        for (int i = 0; i < entries; ++i)
            v.colorTable.push_back(in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
        image->indices.resize(count);
        for (auto& index : image->indices)
            index = in.ConsumeIntegral<std::uint8_t>();
        const std::uint8_t* base = image->indices.data();
        const int width = v.width;
        v.indexRow = [base, width](int y) { return base + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
    } else {
        if ((v.depth == 16 || v.depth == 32) && in.ConsumeBool()) {
            BitFieldMasks masks;
            if (in.ConsumeBool()) {
                // Blue lowest, then green, then red, each 1 to 10 bits, within the pixel.
                std::uint32_t* fields[] = {&masks.blue, &masks.green, &masks.red};
                int shift = in.ConsumeIntegralInRange(0, 2);
                for (std::uint32_t* field : fields) {
                    const int bits = in.ConsumeIntegralInRange(1, 10);
                    if (shift + bits > v.depth)
                        break;
                    *field = ((1u << bits) - 1) << shift;
                    shift += bits;
                }
            }
            v.bitFields = masks;
        }
        image->pixels.resize(count);
        for (auto& pixel : image->pixels)
            pixel = 0xFF000000u | (in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
        const Pixel* base = image->pixels.data();
        const int width = v.width;
        v.pixelRow = [base, width](int y) { return base + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
    }
    return image;
}

} // namespace pelvoran::fuzz
