// The anti-aliasing reduction: every complete k x k block of the work image averaged into one
// result pixel, per channel the block's sum div k².
#include "render/strip_renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelvoran {
namespace {

// Red and blue of a pixel sit in the two 16-bit halves of (p & 0x00FF00FF), green in the low
// half of ((p >> 8) & 0x00FF00FF); a block's sums (at most 16 × 255) never carry between halves.
// The rows of a block are first summed column by column (contiguous, vectorised by the
// compiler), then every k neighbouring columns.
template <int K>
void reduceRows(const DrawingSurface& work, int outWidth, int outHeight, RasterSurface& result)
{
    constexpr int shift = K == 2 ? 2 : 4;
    const size_t columns = static_cast<size_t>(outWidth) * K;
    std::vector<std::uint32_t> redBlueSums(columns), greenSums(columns);
    std::uint32_t* __restrict redBlue = redBlueSums.data();
    std::uint32_t* __restrict green = greenSums.data();
    for (int y = 0; y < outHeight; ++y) {
        const Pixel* __restrict rows[K];
        for (int j = 0; j < K; ++j)
            rows[j] = work.scanLine(K * y + j);
        for (size_t x = 0; x < columns; ++x) {
            std::uint32_t rb = 0, g = 0;
            for (int j = 0; j < K; ++j) {
                rb += rows[j][x] & 0x00FF00FFu;
                g += (rows[j][x] >> 8) & 0x00FF00FFu;
            }
            redBlue[x] = rb;
            green[x] = g;
        }
        Pixel* out = result.scanLine(y);
        for (int x = 0; x < outWidth; ++x) {
            std::uint32_t rb = 0, g = 0;
            for (int i = 0; i < K; ++i) {
                rb += redBlue[static_cast<size_t>(K * x + i)];
                g += green[static_cast<size_t>(K * x + i)];
            }
            out[x] = 0xFF000000u | ((((rb >> 16) & 0xFFFFu) >> shift) << 16) | (((g & 0xFFFFu) >> shift) << 8)
                     | ((rb & 0xFFFFu) >> shift);
        }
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
