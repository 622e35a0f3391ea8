// The render of the whole tile document into one strip: the measuring pass, the drawing pass
// with the SVG element lines collected on the way, and the supersampled work image drawn and
// reduced into the result bitmap band by band. render() is the refresh, RefreshPict.
#pragma once

#include "document/tile_document.h"
#include "render/band_renderer.h"
#include "render/preview_steps.h"
#include "render/raster_surface.h"

#include <string>
#include <vector>

namespace pelvoran {

class StripRenderer {
public:
    // Renders the document. Throws SystemError on a value that cannot be read or a strip that
    // cannot be drawn; what was done before stays done (the result bitmap keeps the previous
    // image, the element lines and the sizes hold what the failing pass had reached).
    void render(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                AntialiasMode mode, PreviewSteps& preview);

    const RasterSurface& resultBitmap() const { return result_; }
    // CP932 element lines of the last render, in drawing order.
    const std::vector<std::string>& svgLines() const { return svgLines_; }
    // The strip's size in work pixels, before the reduction.
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }

    // What the last successful render drew, in work pixels (each tile's box, in tile order),
    // and its supersampling factor: result pixel (x, y) covers work pixels from (x, y) times it.
    const StripDrawing& lastDrawing() const { return lastDrawing_; }
    int lastFactor() const { return lastFactor_; }

    // How the work image is divided into bands and threads; the bytes are the same for all.
    void setBandOptions(const BandOptions& options) { bandOptions_ = options; }
    // A reader that takes the result's rows while the next renders draw them (null: none).
    void setResultReader(ResultReader* reader) { resultReader_ = reader; }

    // The work image of the last successful render (the strip, ImageWidth x ImageHeight
    // clipped at 0) drawn whole on one surface. The render itself never holds it: it draws
    // bands of it. For tests and benchmarks.
    RasterSurface wholeWorkImage() const;

private:
    // The work canvas's state (brush, pen, font), kept from one render to the next; it holds no
    // pixels: it measures the texts, feeds the element lines and sets the tiles' pen widths.
    RasterSurface canvas_;
    RasterSurface result_;
    StripDrawing lastDrawing_;
    BandOptions bandOptions_;
    ResultReader* resultReader_ = nullptr;
    std::vector<std::string> svgLines_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int lastFactor_ = 1;
};

} // namespace pelvoran
