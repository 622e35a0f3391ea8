// The render of the whole tile document into one strip: measuring and drawing passes on the
// work bitmap, the SVG element lines collected on the way, and the supersampling reduction
// into the result bitmap.
#pragma once

#include "document/tile_document.h"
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
    void RefreshPict(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                     AntialiasMode mode, PreviewSteps& preview);

    const RasterSurface& WorkBitmap() const { return work_; }
    // Gives the work bitmap's memory back, for a caller that needs only the result, the element
    // lines and the sizes of this render (the exporter, before it writes). The next render
    // makes the work bitmap again.
    void releaseWorkBitmap() { work_.recreate(0, 0); }
    const RasterSurface& ResultBitmap() const { return result_; }
    // CP932 element lines of the last render, in drawing order.
    const std::vector<std::string>& SvgLines() const { return svgLines_; }
    // The strip's size in work pixels, before the reduction.
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    int RenderScale() const { return renderScale_; }

private:
    RasterSurface work_;
    RasterSurface result_;
    std::vector<std::string> svgLines_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int renderScale_ = 0;
};

// Reduces the top-left (width div k) x (height div k) complete k x k blocks of `work` into
// `result`, each channel the block's sum div k². k = 1 copies.
void reduceSupersampled(const DrawingSurface& work, int width, int height, int k, RasterSurface& result);

} // namespace pelvoran
