/*
 * Fills a Workspace's document tile by tile for the benchmark programs to measure, and runs
 * whatever benchmarks the linked program has registered. One builder leaves the rendering to its
 * caller, while the other renders once and shares that result.
 */
#include "bench_support.h"

#include "document/cp932.h"
#include "render/raster_surface.h"


namespace pelvoran::bench {
namespace {
const char* const kCharacters[] = {"山", "川", "空", "海", "花", "風", "月", "星"};
}

Workspace strip(int tiles, const char* scalePercent, AntialiasMode mode)
{
    Workspace ws;
    ws.settings.scalePercentText = scalePercent;
    ws.antialias = mode;
    CurrentStyle style;
    for (int i = 0; i < tiles; ++i) {
        style.text = cp932(kCharacters[i % 8]);
        style.shape = i % 4;
        ws.document.appendTile(style.tileValues(), style.rowText());
    }
    return ws;
}

const Workspace& megapixelStrip()
{
    // Built and rendered on the first call only. A benchmark that calls this ahead of its timing
    // loop keeps the render out of its figures.
    static const Workspace ws = [] {
        Workspace w;
        w.settings.scalePercentText = "400";
        CurrentStyle style;
        for (int i = 0; i < 24; ++i) {
            style.text = cp932(kCharacters[i % 8]);
            style.shape = i % 4;
            style.invert = i % 3 == 0;
            // Both computed channels stay within 0 to 255 for 24 tiles: the last, i = 23, gives
            // 200 and 25.
            style.fillColor = colorOf(40 * (i % 6), 255 - 10 * i, 128);
            w.document.appendTile(style.tileValues(), style.rowText());
        }
        NoPreview none;
        w.render(none);
        return w;
    }();
    return ws;
}

void pixelCounters(benchmark::State& state, const DrawingSurface& image)
{
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
    state.SetBytesProcessed(state.iterations() * std::int64_t{image.width()} * image.height() * 3);
}

} // namespace pelvoran::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
