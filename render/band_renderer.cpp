#include "render/band_renderer.h"

#include "render/supersampling.h"
#include "render/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace pelvoran {
namespace {

// About this much work image a band: small enough to stay in the cache while it is drawn and
// reduced, large enough that each tile's calls are made for many rows at once.
constexpr std::int64_t kBandBytes = std::int64_t{2} << 20;
// The bands being drawn at one time hold at most this much memory.
constexpr std::int64_t kBandsInFlightBytes = std::int64_t{16} << 20;
// Below this many work pixels a band per thread gains less than starting the thread costs.
constexpr std::int64_t kPixelsPerThread = std::int64_t{1} << 20;

// A multiple of k, the one nearest to kBandBytes.
int bandRowsFor(std::int64_t rowBytes, int k, const BandOptions& options)
{
    if (options.bandRows > 0)
        return static_cast<int>(std::min<std::int64_t>((std::int64_t{options.bandRows} + k - 1) / k * k, INT_MAX / k * k));
    const std::int64_t blockRowBytes = rowBytes * k;
    return k * static_cast<int>(std::clamp<std::int64_t>((kBandBytes + blockRowBytes / 2) / blockRowBytes, 1, 1 << 20));
}

} // namespace

void drawReducedStrip(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options)
{
    if (k == 1) {
        result.setRowOrigin(0);
        drawStripRows(strip, result);
        return;
    }
    if (result.width() == 0 || result.height() == 0)
        return;
    const int workRows = result.height() * k;
    const std::int64_t rowBytes = std::max<std::int64_t>(std::int64_t{strip.width} * 4, 1);
    const int bandRows = std::min(bandRowsFor(rowBytes, k, options), workRows);
    const int bands = (workRows + bandRows - 1) / bandRows;
    int threads = options.threads;
    if (threads <= 0) {
        const std::int64_t byPixels = rowBytes / 4 * workRows / kPixelsPerThread;
        const std::int64_t byMemory = kBandsInFlightBytes / (rowBytes * bandRows);
        threads = static_cast<int>(std::clamp<std::int64_t>(std::min(byPixels, byMemory), 1, availableThreads()));
    }
    threads = std::min(threads, bands);

    std::atomic<int> nextBand{0};
    runOnThreads(threads, [&] {
        RasterSurface band;
        ReductionRows sums;
        try {
            for (int b = nextBand++; b < bands; b = nextBand++) {
                const int top = b * bandRows;
                const int rows = std::min(bandRows, workRows - top);
                band.recreate(strip.width, rows);
                band.setRowOrigin(top);
                drawStripRows(strip, band);
                reduceRows(band, top, rows, k, result, sums);
            }
        } catch (...) {
            nextBand = bands; // the others stop after their band
            throw;
        }
    });
}

} // namespace pelvoran
