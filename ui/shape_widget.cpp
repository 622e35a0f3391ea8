/*
 * Draws the rectangle into the core's RasterSurface, then copies that to the widget. The setters
 * store a value and call update(), so several changes in a row can share one repaint.
 */
#include "ui/shape_widget.h"

#include "render/raster_surface.h"
#include "ui/surface_image.h"

#include <QPainter>

namespace pelvoran {

// The image covers the whole widget, so Qt need not erase the background first.
ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ShapeWidget::setBrushColor(ColorValue color)
{
    brushColor_ = color;
    update();
}

void ShapeWidget::setPenColor(ColorValue color)
{
    penColor_ = color;
    update();
}

void ShapeWidget::setPenWidth(int width)
{
    penWidth_ = width;
    update();
}

void ShapeWidget::setPenClear(bool clear)
{
    penClear_ = clear;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    RasterSurface surface;
    surface.setBrushColor(brushColor_);
    surface.setSize(width(), height());
    if (!penClear_) {
        // The outline lies inside the control: the box is inset by half the pen.
        const int inset = penWidth_ / 2;
        // With width 100 and pen 3, inset is 1 and w is 98, so the right coordinate is 99.
        const int w = width() - penWidth_ + 1;
        const int h = height() - penWidth_ + 1;
        surface.setPenColor(penColor_);
        surface.setPenWidth(penWidth_);
        surface.drawRectangle(inset, inset, inset + w, inset + h);
    }
    QPainter painter(this);
    // Drawn while the surface still exists, because the image shares its rows.
    painter.drawImage(0, 0, surfaceImage(surface));
}

} // namespace pelvoran
