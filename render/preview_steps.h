// What the render asks of the preview area: the busy indicator, the area's background and
// label, the copy of the result (or of its changed columns), and the whole repaint. The window implements it; the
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
    // After a render of changes, in place of the background and the copy: only the result's
    // columns [firstColumn, endColumn) changed since the area was last shown it whole (with its
    // height kept; the width may have changed). The area ends as the background, the label
    // and the copy of the whole result would leave it.
    virtual void showChangedColumns(const DrawingSurface& result, int firstColumn, int endColumn)
    {
        (void)firstColumn;
        (void)endColumn;
        paintBackgroundAndLabel();
        copyResult(result, {0, 0, result.width(), result.height()});
    }
    // The whole repaint of the area (background, label, result, indicator off).
    virtual void paintPreview() = 0;
};

class NoPreview final : public PreviewSteps {
public:
    void showBusyIndicator() override {}
    void hideBusyIndicator() override {}
    void paintBackgroundAndLabel() override {}
    void copyResult(const DrawingSurface&, const PixelRect&) override {}
    void showChangedColumns(const DrawingSurface&, int, int) override {}
    void paintPreview() override {}
};

} // namespace pelvoran
