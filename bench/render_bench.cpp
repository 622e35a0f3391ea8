// Render plus 4x4 reduction of typical and heavy strips (the heavy one also on 1 to 8 threads and
// in other band heights), and the reduction alone against a plain copy of the same work image.
#include "bench_support.h"

#include "render/supersampling.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace pelvoran;
using namespace pelvoran::bench;

namespace {

void renderStrip(benchmark::State& state, int tiles, const char* scale, AntialiasMode mode, int threads = 0)
{
    Workspace ws = strip(tiles, scale, mode);
    ws.renderer.setBandOptions({.threads = threads});
    NoPreview none;
    for (auto _ : state)
        ws.render(none);
    state.counters["work_px"] = static_cast<double>(ws.renderer.imageWidth()) * ws.renderer.imageHeight();
}

void BM_RenderTypical4x4(benchmark::State& state) { renderStrip(state, 20, "100", AntialiasMode::Samples4x4); }
// The heavy document of bench/peers: 200 tiles at 200 percent.
void BM_RenderHeavy4x4(benchmark::State& state) { renderStrip(state, 200, "200", AntialiasMode::Samples4x4); }
// The heavy strip on 1 to 8 threads, in bands of the render's own height or of 4 to 64 rows.
void BM_RenderHeavy4x4Bands(benchmark::State& state)
{
    Workspace ws = strip(200, "200", AntialiasMode::Samples4x4);
    ws.renderer.setBandOptions({.threads = static_cast<int>(state.range(0)), .bandRows = static_cast<int>(state.range(1))});
    NoPreview none;
    for (auto _ : state)
        ws.render(none);
}
void BM_RenderHeavyNone(benchmark::State& state) { renderStrip(state, 200, "200", AntialiasMode::None); }

// The heavy strip's work image, drawn whole once.
RasterSurface heavyWorkImage()
{
    Workspace ws = strip(100, "200", AntialiasMode::Samples4x4);
    NoPreview none;
    ws.render(none);
    return ws.renderer.wholeWorkImage();
}

void BM_Reduce4x4(benchmark::State& state)
{
    const RasterSurface work = heavyWorkImage();
    RasterSurface result;
    for (auto _ : state) {
        reduceSupersampled(work, work.width(), work.height(), 4, result);
        benchmark::DoNotOptimize(result.scanLine(0));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{work.width()} * work.height() * 4);
}

void BM_MemcpyWorkImage(benchmark::State& state)
{
    const RasterSurface work = heavyWorkImage();
    const size_t bytes = static_cast<size_t>(work.width()) * work.height() * 4;
    std::vector<unsigned char> copy(bytes);
    for (auto _ : state) {
        for (int y = 0; y < work.height(); ++y)
            std::memcpy(copy.data() + static_cast<size_t>(y) * work.width() * 4, work.scanLine(y),
                        static_cast<size_t>(work.width()) * 4);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Add at the end of a long strip, as the window's Add renders it (args: tiles, k, whole): the
// render of what changed, or with whole = 1 the whole strip as before. The tile is deleted
// again between runs, outside the timing.
void BM_AddAtTheEnd(benchmark::State& state)
{
    const int tiles = static_cast<int>(state.range(0));
    const auto mode = static_cast<AntialiasMode>(state.range(1));
    const bool whole = state.range(2) != 0;
    Workspace ws = strip(tiles, "100", mode);
    NoPreview none;
    ws.render(none);
    const TileValues added{"\x8e\x52", "30", "0", "10485760", "16777215", "10485760", "1", "3"}; // 山 in CP932
    for (auto _ : state) {
        if (whole)
            ws.renderer.forgetLastRender();
        ws.document.appendTile(added, added.text);
        ws.render(none);
        state.PauseTiming();
        ws.document.deleteTile(ws.document.tileCount() - 1);
        ws.render(none);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_AddAtTheEnd)
    ->ArgsProduct({{300, 3000}, {1, 4}, {0, 1}})
    ->ArgNames({"tiles", "k", "whole"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderTypical4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHeavy4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHeavy4x4Bands)
    ->ArgsProduct({{1, 2, 4, 6, 8}, {0}})
    ->ArgsProduct({{1, 4, 6, 8}, {4, 8, 16, 64}})
    ->ArgNames({"threads", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderHeavyNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reduce4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyWorkImage)->Unit(benchmark::kMillisecond);
