#include "ui/preview_area.h"

#include <QPaintEvent>
#include <QPainter>

namespace pelvoran {

PreviewArea::PreviewArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PreviewArea::canvasChanged()
{
    ownDrawingPending_ = true;
    update();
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

void PreviewArea::paintEvent(QPaintEvent* event)
{
    if (!ownDrawingPending_ && !showCanvasOnly_ && paintHandler_)
        paintHandler_();
    ownDrawingPending_ = false;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), canvas_.image(), event->rect());
}

void PreviewArea::resizeEvent(QResizeEvent*)
{
    try {
        canvas_.setSize(width(), height());
    } catch (const std::exception&) {
        // A window too large for a canvas keeps the old one; the area shows its top-left part.
    }
    // The resized area is painted anew by the handler, not from the old canvas.
    ownDrawingPending_ = false;
}

} // namespace pelvoran
