#include "render/supersampling.h"

#include <algorithm>
#include <cstring>

namespace pelvoran {
namespace {

// Red and blue of a pixel sit in the two 16-bit halves of (p & 0x00FF00FF), green in the low
// half of ((p >> 8) & 0x00FF00FF); a block's sums (at most 16 × 255) never carry between halves.
// The rows of a block are first summed column by column (contiguous, vectorised by the
// compiler), then every k neighbouring columns; a block row is taken in pieces of kPieceColumns
// work columns, so that the column sums stay in the first-level cache.
constexpr int kPieceColumns = 2048;

template <int K>
void reduceBlockRows(const DrawingSurface& work, int firstRow, int rows, int firstOut, int outWidth, RasterSurface& result,
                     ReductionRows& sums)
{
    constexpr int shift = K == 2 ? 2 : 4;
    sums.redBlue.resize(kPieceColumns);
    sums.green.resize(kPieceColumns);
    std::uint32_t* __restrict redBlue = sums.redBlue.data();
    std::uint32_t* __restrict green = sums.green.data();
    for (int y = firstRow / K; y < (firstRow + rows) / K; ++y) {
        const Pixel* __restrict lines[K];
        for (int j = 0; j < K; ++j)
            lines[j] = work.scanLine(K * y + j);
        Pixel* out = result.scanLine(y) + firstOut;
        for (int from = 0; from < outWidth; from += kPieceColumns / K) {
            const int pieceWidth = std::min(outWidth - from, kPieceColumns / K);
            const size_t first = static_cast<size_t>(from) * K;
            const size_t columns = static_cast<size_t>(pieceWidth) * K;
            for (size_t x = 0; x < columns; ++x) {
                std::uint32_t rb = 0, g = 0;
                for (int j = 0; j < K; ++j) {
                    rb += lines[j][first + x] & 0x00FF00FFu;
                    g += (lines[j][first + x] >> 8) & 0x00FF00FFu;
                }
                redBlue[x] = rb;
                green[x] = g;
            }
            for (int x = 0; x < pieceWidth; ++x) {
                std::uint32_t rb = 0, g = 0;
                for (int i = 0; i < K; ++i) {
                    rb += redBlue[static_cast<size_t>(K * x + i)];
                    g += green[static_cast<size_t>(K * x + i)];
                }
                out[from + x] = 0xFF000000u | ((((rb >> 16) & 0xFFFFu) >> shift) << 16)
                                | (((g & 0xFFFFu) >> shift) << 8) | ((rb & 0xFFFFu) >> shift);
            }
        }
    }
}

} // namespace

void reduceRows(const DrawingSurface& work, int firstRow, int rows, int k, RasterSurface& result, ReductionRows& sums)
{
    reducePiece(work, firstRow, rows, 0, result.width() * k, k, result, sums);
}

void reducePiece(const DrawingSurface& work, int firstRow, int rows, int firstColumn, int columns, int k,
                 RasterSurface& result, ReductionRows& sums)
{
    const int firstOut = firstColumn / k;
    const int outWidth = columns / k;
    if (outWidth <= 0 || rows <= 0)
        return;
    switch (k) {
    case 1:
        for (int y = firstRow; y < firstRow + rows; ++y)
            std::memcpy(result.scanLine(y) + firstOut, work.scanLine(y), static_cast<size_t>(outWidth) * sizeof(Pixel));
        break;
    case 2: reduceBlockRows<2>(work, firstRow, rows, firstOut, outWidth, result, sums); break;
    default: reduceBlockRows<4>(work, firstRow, rows, firstOut, outWidth, result, sums); break;
    }
}

void reduceSupersampled(const DrawingSurface& work, int width, int height, int k, RasterSurface& result)
{
    width = std::min(std::max(width, 0), work.width());
    height = std::min(std::max(height, 0), work.height());
    const int outWidth = width / k;
    const int outHeight = height / k;
    result.recreate(outWidth, outHeight);
    if (outWidth == 0 || outHeight == 0)
        return;
    ReductionRows sums;
    reduceRows(work, 0, outHeight * k, k, result, sums);
}

} // namespace pelvoran
