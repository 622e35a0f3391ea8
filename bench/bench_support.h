// What the Google Benchmark programs share: the strips they measure, pixel counters, and a main
// that runs them.
#pragma once

#include "commands/workspace.h"

#include <benchmark/benchmark.h>

namespace pelvoran::bench {

// `tiles` tiles of one CJK character each, height 30, the shapes in turn, not yet rendered.
Workspace strip(int tiles, const char* scalePercent, AntialiasMode mode = AntialiasMode::None);

// 24 tiles at 400 percent with varied fills and inverted tiles, rendered: about 5000 x 210
// pixels, for the codec benchmarks.
const Workspace& megapixelStrip();

// Pixels of the image and RGB bytes processed per run.
void pixelCounters(benchmark::State& state, const DrawingSurface& image);

} // namespace pelvoran::bench
