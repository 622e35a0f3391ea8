// The text engine's per-call costs for the typical strip: one kanji per tile at height 30
// (points), which is a 40-pixel em; 80 and 160 pixels at 2x2 and 4x4 supersampling.
#include "render/text/text_engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace pelvoran;

const FontRequest kTileFont{"ＭＳ ゴシック", -40};
const char* const kKanji = "漢";

void BM_SizedFontLookup(benchmark::State& state)
{
    sizedFont(kTileFont);
    for (auto _ : state)
        benchmark::DoNotOptimize(sizedFont(kTileFont));
}
BENCHMARK(BM_SizedFontLookup);

void BM_Advance(benchmark::State& state)
{
    const auto font = sizedFont(kTileFont);
    for (auto _ : state)
        benchmark::DoNotOptimize(font->advance(kKanji));
}
BENCHMARK(BM_Advance);

void BM_Metrics(benchmark::State& state)
{
    const auto font = sizedFont(kTileFont);
    for (auto _ : state)
        benchmark::DoNotOptimize(font->metrics());
}
BENCHMARK(BM_Metrics);

// Argument: the em in pixels.
void BM_Draw(benchmark::State& state)
{
    const int em = static_cast<int>(state.range(0));
    const auto font = sizedFont({"ＭＳ ゴシック", -em});
    const int side = em + 8;
    std::vector<Pixel> pixels(static_cast<std::size_t>(side) * side, 0xFFFFFFFFu);
    const PixelTarget target{pixels.data(), side, 0, 0, side, side};
    for (auto _ : state) {
        font->draw(target, 2, 2, kKanji, 0xFF0000A0u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw)->Arg(40)->Arg(80)->Arg(160);

// What one tile costs the renderer: the font looked up, width, height, ascent and the text drawn.
void BM_Tile(benchmark::State& state)
{
    std::vector<Pixel> pixels(64 * 64, 0xFFFFFFFFu);
    const PixelTarget target{pixels.data(), 64, 0, 0, 64, 64};
    for (auto _ : state) {
        const auto font = sizedFont(kTileFont); // what the surface does once per tile
        benchmark::DoNotOptimize(font->advance(kKanji));
        benchmark::DoNotOptimize(font->metrics());
        font->draw(target, 2, 2, kKanji, 0xFF0000A0u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tile);

// The first tile of a process: fontconfig's configuration, the faces and the glyph made once.
// Each iteration uses a new size, so the SizedFont and its glyph are made afresh.
void BM_NewSize(benchmark::State& state)
{
    std::vector<Pixel> pixels(64 * 64, 0xFFFFFFFFu);
    const PixelTarget target{pixels.data(), 64, 0, 0, 64, 64};
    int height = -10;
    for (auto _ : state) {
        const auto font = sizedFont({"ＭＳ ゴシック", height});
        font->draw(target, 2, 2, kKanji, 0xFF0000A0u);
        height = height <= -60 ? -10 : height - 1;
    }
}
BENCHMARK(BM_NewSize);

} // namespace

BENCHMARK_MAIN();
