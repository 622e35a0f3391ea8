// The paint area of the preview. It keeps what was last painted on it in its own canvas:
// the window's drawing goes into the canvas, and the widget shows the canvas. A paint request
// of the window system (first show, resize, exposure, scrolling) runs the paint handler first,
// the way a paint area without an image of its own is painted.
//
// The canvas covers the visible part of the area in device pixels, so one canvas pixel is one
// screen pixel whatever the desktop's scale. A strip larger than the area gets scroll bars;
// the strip's pixel at the scroll offset is drawn at the canvas's top-left corner.
//
// Zoomed, one canvas pixel covers zoom x zoom device pixels (nearest neighbour, so edges stay
// crisp) and the canvas covers as much less; 1 is the only exact view and the default.
//
// A click gives the area the focus (it is no Tab stop, so the controls' order stays as designed),
// which the panel around it shows (bevel_panel.h): the arrow keys scroll it, Page Up and Page Down by a page along the
// strip, Home and End to its first and last tile.
#pragma once

#include "render/raster_surface.h"

#include <QAbstractScrollArea>
#include <functional>

namespace pelvoran {

class PreviewArea final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewArea(QWidget* parent = nullptr);

    // Runs for a paint request of the window system; it draws the whole area on canvas().
    // It must not throw.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }

    // The visible part of the area, in device pixels.
    RasterSurface& canvas() { return canvas_; }
    const RasterSurface& canvas() const { return canvas_; }
    // Call after drawing on the canvas: the widget shows it at its next repaint. Drawing done
    // by the paint handler is shown by the paint that runs it, and schedules nothing.
    void canvasChanged();
    // The same when only `rect` of the canvas was drawn on: only that part is shown anew.
    void canvasChanged(const PixelRect& rect);
    // How many paints the area has run: an idle area runs none.
    int paintCount() const { return paintCount_; }

    // Runs `repaint` so that this area only shows its canvas, without the paint handler.
    void showCanvasOnlyDuring(const std::function<void()>& repaint);

    // The size of the strip that the area shows, in result pixels: the scroll ranges.
    void setStripSize(int width, int height);
    int stripWidth() const { return stripWidth_; }
    int stripHeight() const { return stripHeight_; }
    // The strip pixel drawn at the canvas's top-left corner; (0, 0) until the user scrolls.
    int scrollX() const;
    int scrollY() const;
    // Scrolls as little as needed for strip column `x` to be visible.
    void ensureStripColumnVisible(int x);

    // Device pixels per canvas pixel.
    void setZoom(double zoom);
    // The zoom at which the strip's height fills the area's (scroll bar aside), kept so while the
    // strip changes, until setZoom.
    void fitHeight();
    double zoom() const { return zoom_; }
    bool fitsHeight() const { return fitHeight_; }
    // The zoom of fitHeight for the present strip.
    double heightFittingZoom() const;

Q_SIGNALS:
    // Ctrl+wheel: one step in (1) or out (-1).
    void zoomStepRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The viewport's size in device pixels.
    QSize deviceSize() const;
    // The part of the strip the viewport shows at the zoom: the canvas's size.
    QSize visibleStripSize() const;
    void applyZoom(double zoom);
    // Makes the canvas the viewport's device size; true when it changed.
    bool fitCanvas();
    void updateScrollRanges();

    RasterSurface canvas_;
    std::function<void()> paintHandler_;
    bool ownDrawingPending_ = false;
    bool showCanvasOnly_ = false;
    bool painting_ = false;
    int stripWidth_ = 0;
    int stripHeight_ = 0;
    int paintCount_ = 0;
    double zoom_ = 1.0;
    bool fitHeight_ = false;
};

} // namespace pelvoran
