// The anti-aliasing reduction: every complete k x k block of the work image averaged into one
// result pixel, per channel the block's sum div k².
#include "render/strip_renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelvoran {
namespace {

// The three channels of a pixel spread into 16-bit lanes of one word (blue, green, red from
// the bottom), so that a block's sums (at most 16 × 255) are added as one integer.
inline std::uint64_t spread(Pixel p)
{
    return (p & 0xFFu) | (static_cast<std::uint64_t>(p & 0xFF00u) << 8) | (static_cast<std::uint64_t>(p & 0xFF0000u) << 16);
}

inline Pixel gather(std::uint64_t sums, int shift)
{
    const auto b = static_cast<Pixel>((sums & 0xFFFFu) >> shift);
    const auto g = static_cast<Pixel>(((sums >> 16) & 0xFFFFu) >> shift);
    const auto r = static_cast<Pixel>(((sums >> 32) & 0xFFFFu) >> shift);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

template <int K>
void reduceRows(const DrawingSurface& work, int outWidth, int outHeight, RasterSurface& result)
{
    constexpr int shift = K == 2 ? 2 : 4;
    std::vector<std::uint64_t> sums(static_cast<size_t>(outWidth));
    for (int y = 0; y < outHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int j = 0; j < K; ++j) {
            const Pixel* row = work.scanLine(K * y + j);
            for (int x = 0; x < outWidth; ++x) {
                const Pixel* block = row + K * x;
                std::uint64_t s = 0;
                for (int i = 0; i < K; ++i)
                    s += spread(block[i]);
                sums[static_cast<size_t>(x)] += s;
            }
        }
        Pixel* out = result.scanLine(y);
        for (int x = 0; x < outWidth; ++x)
            out[x] = gather(sums[static_cast<size_t>(x)], shift);
    }
}

} // namespace

void reduceSupersampled(const DrawingSurface& work, int width, int height, int k, RasterSurface& result)
{
    width = std::min(std::max(width, 0), work.width());
    height = std::min(std::max(height, 0), work.height());
    const int outWidth = width / k;
    const int outHeight = height / k;
    result.recreate(outWidth, outHeight);
    if (outWidth == 0 || outHeight == 0)
        return;
    switch (k) {
    case 1:
        for (int y = 0; y < outHeight; ++y)
            std::memcpy(result.scanLine(y), work.scanLine(y), static_cast<size_t>(outWidth) * sizeof(Pixel));
        break;
    case 2: reduceRows<2>(work, outWidth, outHeight, result); break;
    default: reduceRows<4>(work, outWidth, outHeight, result); break;
    }
}

} // namespace pelvoran
