// Draws a supersampled strip band by band and reduces each band into its rows of the result
// while the band is still in the cache, on several threads for a large strip. The bytes do not
// depend on the band height or on the number of threads.
#pragma once

#include "render/strip_drawing.h"

namespace pelvoran {

struct BandOptions {
    int threads = 0;  // 0: by the strip's size, up to availableThreads()
    int bandRows = 0; // 0: about 2 MiB of work image a band; otherwise rounded up to a multiple of k
};

// Fills `result`, already sized (strip.width div k) x (strip.height div k), with the reduced
// work image. With k = 1 the strip is drawn straight into the result.
void drawReducedStrip(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options);

} // namespace pelvoran
