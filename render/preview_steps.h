// What the render asks of the preview area: the busy indicator, the area's background and
// label, the copy of the result, and the whole repaint. The window implements it; the
// exporter uses NoPreview.
#pragma once

#include "render/drawing_surface.h"

namespace pelvoran {

class PreviewSteps {
public:
    virtual ~PreviewSteps() = default;
    // Shows the indicator and repaints the window at once.
    virtual void showBusyIndicator() = 0;
    virtual void hideBusyIndicator() = 0;
    // The area's background colour and its label, as the start of a repaint does.
    virtual void paintBackgroundAndLabel() = 0;
    // Copies `rect` of the result 1:1 to the same place of the area.
    virtual void copyResult(const DrawingSurface& result, const PixelRect& rect) = 0;
    // The whole repaint of the area (background, label, result, indicator off).
    virtual void paintPreview() = 0;
};

class NoPreview final : public PreviewSteps {
public:
    void showBusyIndicator() override {}
    void hideBusyIndicator() override {}
    void paintBackgroundAndLabel() override {}
    void copyResult(const DrawingSurface&, const PixelRect&) override {}
    void paintPreview() override {}
};

} // namespace pelvoran
