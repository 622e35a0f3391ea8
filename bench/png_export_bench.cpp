// PNG export of a strip of about one megapixel, against zlib alone deflating the same
// Sub-filtered rows with the same settings (the encoder's own work beyond zlib should stay
// within a tenth of zlib's).
#include "bench_support.h"
#include "codec_alone.h"
#include "files/byte_sink.h"
#include "files/png_encoder.h"

#include <filesystem>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

using namespace pelvoran;
using namespace pelvoran::bench;

namespace {

// Adds up the sizes and drops the data, so the encoder is timed without the cost of storing its
// stream.
class CountingSink final : public ByteSink {
public:
    std::size_t bytes = 0;
    void write(const void*, std::size_t size) override { bytes += size; }
};

// The encoder and sink are made afresh in each iteration, so the timing includes their
// construction and the reported size is that of one stream, not a running total.
void BM_PngExport(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    std::size_t size = 0;
    for (auto _ : state) {
        PngEncoder encoder;
        encoder.assignImage(viewOf(image));
        CountingSink sink;
        encoder.writeTo(sink);
        size = sink.bytes;
    }
    pixelCounters(state, image);
    state.counters["png_bytes"] = static_cast<double>(size);
}

// The encoder's own work before zlib: capturing and filtering the rows.
void BM_PngAssignImageOnly(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    for (auto _ : state) {
        PngEncoder encoder;
        encoder.assignImage(viewOf(image));
        // Nothing reads the encoder afterwards; this keeps the compiler from discarding the work
        // being timed.
        benchmark::DoNotOptimize(encoder);
    }
    pixelCounters(state, image);
}

// Every iteration writes to the same path, so from the second one on a file is already there. It
// is removed after the loop, outside the timing.
void BM_PngExportToFile(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    const std::string path = (std::filesystem::temp_directory_path() / "pelvoran-png-bench.png").string();
    for (auto _ : state)
        exportPng(image, path);
    std::filesystem::remove(path);
    pixelCounters(state, image);
}

// Gives zlib one row per step and reuses a single output buffer, counting the stream's bytes
// without keeping them.
void BM_ZlibAloneOnFilteredRows(benchmark::State& state)
{
    const RasterSurface& image = megapixelStrip().renderer.resultBitmap();
    Bytes rows = filteredRows(image);
    // The extra byte is the filter byte ahead of each row. The length of rows is a multiple of
    // this, so the last slice is full too.
    const std::size_t rowLength = static_cast<std::size_t>(image.width()) * 3 + 1;
    std::vector<std::uint8_t> out(65535);
    std::size_t size = 0;
    for (auto _ : state) {
        z_stream s{};
        deflateInit2(&s, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        size = 0;
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        for (std::size_t at = 0; at < rows.size(); at += rowLength) {
            s.next_in = rows.data() + at;
            s.avail_in = static_cast<uInt>(rowLength);
            // deflate can stop with input left over once the output buffer is full. The buffer is
            // then counted and handed back empty, which also leaves room for the finishing calls.
            while (s.avail_in > 0) {
                deflate(&s, Z_NO_FLUSH);
                if (s.avail_out == 0) {
                    size += out.size();
                    s.next_out = out.data();
                    s.avail_out = static_cast<uInt>(out.size());
                }
            }
        }
        // Until the stream ends, each call may fill the buffer again; what it holds is counted
        // before the reset.
        while (deflate(&s, Z_FINISH) != Z_STREAM_END) {
            size += out.size() - s.avail_out;
            s.next_out = out.data();
            s.avail_out = static_cast<uInt>(out.size());
        }
        // The final call leaves its output uncounted by the loop: with 65000 bytes still free, 535
        // are added here.
        size += out.size() - s.avail_out;
        deflateEnd(&s);
        benchmark::DoNotOptimize(size);
    }
    pixelCounters(state, image);
    state.counters["zlib_bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK(BM_PngExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAssignImageOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngExportToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibAloneOnFilteredRows)->Unit(benchmark::kMillisecond);
