// JPEG export of a strip of about one megapixel, against libjpeg alone compressing the same
// pixels with the same settings into its own memory destination (goal: within 5 percent).
#include "bench_support.h"
#include "codec_alone.h"
#include "files/jpeg_writer.h"

#include <filesystem>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pelvoran;
using namespace pelvoran::bench;

namespace {

void BM_JpegExport(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = encodeJpeg(viewOf(image));
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    pixelCounters(state, image);
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}

void BM_JpegExportToFile(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    const std::string path = (std::filesystem::temp_directory_path() / "pelvoran-jpeg-bench.jpg").string();
    for (auto _ : state)
        exportJpeg(image, path);
    std::filesystem::remove(path);
    pixelCounters(state, image);
}

// libjpeg's own memory destination on RGB rows prepared beforehand.
void BM_LibjpegAlone(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    const Bytes rgb = rgbPixels(image);
    std::size_t size = 0;
    for (auto _ : state) {
        const Bytes stream = referenceJpeg(rgb, image.width(), image.height());
        size = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    pixelCounters(state, image);
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK(BM_JpegExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegExportToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMillisecond);
