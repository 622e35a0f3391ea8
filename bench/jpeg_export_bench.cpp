// JPEG export of a strip of about one megapixel, against libjpeg alone compressing the same
// pixels with the same settings into its own memory destination (goal: within 5 percent).
#include "bench_support.h"
#include "files/jpeg_writer.h"

#include <QDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

using namespace pelvoran;
using namespace pelvoran::bench;

namespace {

void BM_JpegExport(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.ResultBitmap();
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
    const RasterSurface& image = megapixelStrip().renderer.ResultBitmap();
    const std::string path = QDir::temp().filePath("pelvoran-jpeg-bench.jpg").toStdString();
    for (auto _ : state)
        ExportJpeg(image, path);
    QFile::remove(QString::fromStdString(path));
    pixelCounters(state, image);
}

// libjpeg's own memory destination on RGB rows prepared beforehand.
void BM_LibjpegAlone(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.ResultBitmap();
    const std::size_t w = static_cast<std::size_t>(image.width());
    std::vector<JSAMPLE> rgb(w * 3 * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const Pixel p = image.scanLine(y)[x];
            JSAMPLE* out = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
            out[0] = static_cast<JSAMPLE>(p >> 16);
            out[1] = static_cast<JSAMPLE>(p >> 8);
            out[2] = static_cast<JSAMPLE>(p);
        }
    unsigned long size = 0;
    for (auto _ : state) {
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        unsigned char* buffer = nullptr;
        size = 0;
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = static_cast<JDIMENSION>(image.width());
        cinfo.image_height = static_cast<JDIMENSION>(image.height());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        cinfo.dct_method = JDCT_FLOAT;
        jpeg_set_quality(&cinfo, 70, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * w * 3;
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    pixelCounters(state, image);
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK(BM_JpegExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegExportToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMillisecond);
