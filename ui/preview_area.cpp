#include "ui/preview_area.h"

#include "ui/surface_image.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

namespace pelvoran {

PreviewArea::PreviewArea(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // After the viewport's: it passes its policy on to the area, its focus proxy.
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::ClickFocus);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(16);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PreviewArea::canvasChanged()
{
    // A paint that asked for another would paint forever.
    if (painting_)
        return;
    ownDrawingPending_ = true;
    viewport()->update();
}

void PreviewArea::canvasChanged(const PixelRect& rect)
{
    if (painting_)
        return;
    // Canvas pixels to the viewport's logical ones, rounded outwards.
    const double scale = zoom_ / viewport()->devicePixelRatioF();
    const int left = qFloor(rect.left * scale), top = qFloor(rect.top * scale);
    const QRect area(left, top, qCeil(rect.right * scale) - left, qCeil(rect.bottom * scale) - top);
    if (area.isEmpty())
        return;
    ownDrawingPending_ = true;
    viewport()->update(area);
}

void PreviewArea::showCanvasOnlyDuring(const std::function<void()>& repaint)
{
    const bool previous = showCanvasOnly_;
    showCanvasOnly_ = true;
    try {
        repaint();
    } catch (...) {
        showCanvasOnly_ = previous;
        throw;
    }
    showCanvasOnly_ = previous;
}

void PreviewArea::setStripSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == stripWidth_ && height == stripHeight_)
        return;
    stripWidth_ = width;
    stripHeight_ = height;
    // Scroll bars that come or go resize the viewport: never in the middle of a paint.
    auto follow = [this] {
        if (fitHeight_)
            applyZoom(heightFittingZoom());
        updateScrollRanges();
    };
    if (painting_)
        QMetaObject::invokeMethod(this, follow, Qt::QueuedConnection);
    else
        follow();
}

void PreviewArea::setZoom(double zoom)
{
    fitHeight_ = false;
    applyZoom(zoom);
}

void PreviewArea::fitHeight()
{
    fitHeight_ = true;
    applyZoom(heightFittingZoom());
}

double PreviewArea::heightFittingZoom() const
{
    if (stripHeight_ <= 0)
        return 1.0;
    // The area's whole height less a horizontal scroll bar, whether or not it shows: a bar that
    // comes and goes would change the zoom that makes it come and go.
    const qreal ratio = viewport()->devicePixelRatioF();
    const int rows = qFloor((height() - horizontalScrollBar()->sizeHint().height()) * ratio);
    return std::max(rows, 1) / static_cast<double>(stripHeight_);
}

void PreviewArea::applyZoom(double zoom)
{
    if (!(zoom > 0) || zoom == zoom_)
        return;
    zoom_ = zoom;
    fitCanvas();
    updateScrollRanges();
    ownDrawingPending_ = false;
    viewport()->update();
}

void PreviewArea::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0)
        Q_EMIT zoomStepRequested(delta > 0 ? 1 : -1);
    event->accept();
}

void PreviewArea::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* along = horizontalScrollBar();
    QScrollBar* across = verticalScrollBar();
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: along->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: along->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: across->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: across->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    // The strip is a band: a page is a page along it.
    case Qt::Key_PageUp: along->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: along->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    // The first tile starts the strip and the last one ends it.
    case Qt::Key_Home: along->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: along->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// The panel around the area shows the focus; the area itself shows the strip alone.
void PreviewArea::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

void PreviewArea::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

int PreviewArea::scrollX() const { return horizontalScrollBar()->value(); }

int PreviewArea::scrollY() const { return verticalScrollBar()->value(); }

void PreviewArea::ensureStripColumnVisible(int x)
{
    QScrollBar* bar = horizontalScrollBar();
    if (x < bar->value())
        bar->setValue(x);
    else if (x >= bar->value() + canvas_.width())
        bar->setValue(x - canvas_.width() + 1);
}

QSize PreviewArea::deviceSize() const
{
    const qreal ratio = viewport()->devicePixelRatioF();
    return QSize(qCeil(viewport()->width() * ratio), qCeil(viewport()->height() * ratio));
}

QSize PreviewArea::visibleStripSize() const
{
    const QSize device = deviceSize();
    if (zoom_ == 1.0)
        return device;
    return QSize(qCeil(device.width() / zoom_), qCeil(device.height() / zoom_));
}

bool PreviewArea::fitCanvas()
{
    const QSize size = visibleStripSize();
    if (size == QSize(canvas_.width(), canvas_.height()))
        return false;
    try {
        canvas_.setSize(size.width(), size.height());
    } catch (const std::exception&) {
        // A window too large for a canvas keeps the old one; the area shows its top-left part.
    }
    return true;
}

void PreviewArea::updateScrollRanges()
{
    const QSize visible = visibleStripSize();
    horizontalScrollBar()->setPageStep(std::max(visible.width(), 1));
    verticalScrollBar()->setPageStep(std::max(visible.height(), 1));
    horizontalScrollBar()->setRange(0, std::max(stripWidth_ - visible.width(), 0));
    verticalScrollBar()->setRange(0, std::max(stripHeight_ - visible.height(), 0));
}

void PreviewArea::paintEvent(QPaintEvent*)
{
    ++paintCount_;
    painting_ = true;
    // A new scale (the window moved to another screen) gives a new canvas, painted anew, and
    // new scroll ranges once the paint is over.
    if (fitCanvas()) {
        ownDrawingPending_ = false;
        QMetaObject::invokeMethod(this, [this] { updateScrollRanges(); }, Qt::QueuedConnection);
    }
    if (!ownDrawingPending_ && !showCanvasOnly_ && paintHandler_)
        paintHandler_();
    ownDrawingPending_ = false;
    painting_ = false;
    // One canvas pixel on one device pixel: the image carries the screen's pixel ratio.
    QImage image = surfaceImage(canvas_);
    const qreal ratio = viewport()->devicePixelRatioF();
    QPainter painter(viewport());
    if (zoom_ != 1.0) {
        // Zoomed, on zoom x zoom device pixels, repeated without smoothing.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const qreal scale = zoom_ / ratio;
        painter.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
    } else {
        if (ratio != 1.0)
            image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), image);
    }
}

void PreviewArea::resizeEvent(QResizeEvent*)
{
    if (fitHeight_ && heightFittingZoom() > 0)
        zoom_ = heightFittingZoom();
    fitCanvas();
    updateScrollRanges();
    // The resized area is painted anew by the handler, not from the old canvas.
    ownDrawingPending_ = false;
}

void PreviewArea::scrollContentsBy(int, int)
{
    // Everything shown is painted again from the result at the new offset.
    ownDrawingPending_ = false;
    viewport()->update();
}

} // namespace pelvoran
