// The paint area of the preview. It keeps what was last painted on it in its own canvas:
// the window's drawing goes into the canvas, and the widget shows the canvas. A paint request
// of the window system (first show, resize, exposure) runs the paint handler first, the way a
// paint area without an image of its own is painted.
#pragma once

#include "render/raster_surface.h"

#include <QWidget>
#include <functional>

namespace pelvoran {

class PreviewArea final : public QWidget {
    Q_OBJECT
public:
    explicit PreviewArea(QWidget* parent = nullptr);

    // Runs for a paint request of the window system; it draws the whole area on canvas().
    // It must not throw.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }

    // The area's canvas, always the widget's size.
    RasterSurface& canvas() { return canvas_; }
    const RasterSurface& canvas() const { return canvas_; }
    // Call after drawing on the canvas: the widget shows it at its next repaint.
    void canvasChanged();

    // Runs `repaint` so that this area only shows its canvas, without the paint handler.
    void showCanvasOnlyDuring(const std::function<void()>& repaint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RasterSurface canvas_;
    std::function<void()> paintHandler_;
    bool ownDrawingPending_ = false;
    bool showCanvasOnly_ = false;
};

} // namespace pelvoran
