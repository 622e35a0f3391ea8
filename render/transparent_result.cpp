#include "render/transparent_result.h"

#include <algorithm>
#include <cstdlib>

namespace pelvoran {
namespace {

constexpr ColorValue kCovered = 0xFFFFFF;

// The strip's calls with every colour white on black: each work pixel holds how much of it the
// drawing covers, glyph edges over the background included, since coverage blends the same way.
StripDrawing coverageDrawing(const StripDrawing& strip)
{
    StripDrawing mask = strip;
    mask.background = kBlack;
    mask.widenedColor = kCovered;
    for (TileDrawing& tile : mask.tiles) {
        tile.brush = kCovered;
        tile.pen = kCovered;
        tile.fontColor = kCovered;
    }
    return mask;
}

struct Straight {
    std::uint32_t colour = 0; // 0..255
    std::int64_t error = 0;   // |composite - ordinary| x 255
};

// The channel value c with alpha a (0 < a < 255) whose composite (c·a + b·(255 − a)) / 255
// lies nearest to `ordinary`.
Straight straightChannel(std::uint32_t ordinary, std::uint32_t alpha, std::uint32_t background)
{
    const std::int64_t target = std::int64_t{ordinary} * 255 - std::int64_t{background} * (255 - alpha);
    const std::int64_t c = std::clamp<std::int64_t>((2 * target + alpha) / (2 * std::int64_t{alpha}), 0, 255);
    return {static_cast<std::uint32_t>(c), std::llabs(c * alpha - target)};
}

} // namespace

RasterSurface coverageOf(const StripDrawing& strip, int k, const BandOptions& options, ResultReader* reader)
{
    RasterSurface coverage;
    coverage.recreate(strip.width / k, strip.height / k);
    drawReducedStrip(coverageDrawing(strip), k, coverage, options, reader);
    return coverage;
}

void straightRow(const Pixel* ordinary, const Pixel* coverage, int width, ColorValue background, Pixel* out)
{
    for (int x = 0; x < width; ++x)
        out[x] = straightPixel(ordinary[x], coverage[x] & 0xFF, background);
}

Pixel straightPixel(Pixel ordinary, std::uint32_t coverage, ColorValue background)
{
    if (coverage == 0)
        return 0;
    if (coverage >= 255)
        return ordinary | 0xFF000000u;
    const std::uint32_t backgroundChannels[3] = {static_cast<std::uint32_t>(redOf(background)),
                                                 static_cast<std::uint32_t>(greenOf(background)),
                                                 static_cast<std::uint32_t>(blueOf(background))};
    Pixel best = 0;
    std::int64_t bestError = -1;
    // The reduction rounds the coverage down: the true alpha lies between it and one more.
    for (const std::uint32_t alpha : {coverage, coverage + 1}) {
        Pixel pixel = alpha << 24;
        std::int64_t error = 0;
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const Straight s = straightChannel((ordinary >> shift) & 0xFF, alpha, backgroundChannels[c]);
            pixel |= s.colour << shift;
            error = std::max(error, s.error);
        }
        if (bestError < 0 || error < bestError) {
            best = pixel;
            bestError = error;
        }
    }
    return best;
}

RasterSurface transparentResultOf(const StripRenderer& renderer, const BandOptions& options)
{
    const RasterSurface& ordinary = renderer.resultBitmap();
    RasterSurface image;
    if (ordinary.width() == 0 || ordinary.height() == 0) {
        image.setSize(ordinary.width(), ordinary.height());
        return image;
    }
    const RasterSurface coverage = coverageOf(renderer.lastDrawing(), renderer.lastFactor(), options);
    const ColorValue background = renderer.lastDrawing().background;
    image.recreate(ordinary.width(), ordinary.height());
    for (int y = 0; y < ordinary.height(); ++y)
        straightRow(ordinary.scanLine(y), coverage.scanLine(y), ordinary.width(), background, image.scanLine(y));
    return image;
}

} // namespace pelvoran
