// The strip with a transparent background: every result pixel's alpha is how much of it the
// drawing covers, and its colour is what the drawing put there, so that the image laid over the
// background colour gives the ordinary result back (within rounding). Alpha comes from the
// drawing itself: the same strip drawn again as a coverage mask (every tile's colours white on a
// black background) and reduced like the result. A tile in the background colour is opaque.
#pragma once

#include "render/band_renderer.h"
#include "render/strip_renderer.h"

namespace pelvoran {

// The coverage of every result pixel of `strip` drawn at factor k, 0 (background only) to 255
// (drawing only), in each channel of a surface sized as the result.
// With a reader, the reader takes the coverage rows as they are drawn (drawReducedStrip).
RasterSurface coverageOf(const StripDrawing& strip, int k, const BandOptions& options = {},
                         ResultReader* reader = nullptr);

// One result pixel as colour and alpha (0xAARRGGBB, not premultiplied): `ordinary` is the
// ordinary result, `coverage` its coverage (the reduction's, rounded down), `background` the
// strip's background. Alpha is the coverage or one more, whichever lays over the background
// nearer to `ordinary`; colour follows from it. A clear pixel is 0.
Pixel straightPixel(Pixel ordinary, std::uint32_t coverage, ColorValue background);

// straightPixel for `width` pixels of a row.
void straightRow(const Pixel* ordinary, const Pixel* coverage, int width, ColorValue background, Pixel* out);

// The last successful render's result with alpha (0xAARRGGBB rows, not premultiplied); empty
// before the first render.
RasterSurface transparentResultOf(const StripRenderer& renderer, const BandOptions& options = {});

} // namespace pelvoran
