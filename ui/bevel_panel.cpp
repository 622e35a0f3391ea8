/*
 * Paints the panel's background and its two bevel rings. The colours are chosen anew in each paint
 * from the application's current focus widget, so a change of focus shows at the next repaint.
 */
#include "ui/bevel_panel.h"

#include <QApplication>
#include <QPainter>

namespace pelvoran {

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect ring = rect();
    painter.fillRect(ring, palette().button());
    const QWidget* focused = QApplication::focusWidget();
    // True for a focused widget at any depth below the panel, but not for the panel itself.
    const bool holdsFocus = focused && isAncestorOf(focused);
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor shadow = holdsFocus ? highlight : palette().color(QPalette::Dark);
    const QColor light = holdsFocus ? highlight : palette().color(QPalette::Light);
    // Lowered: shadow on the top and left edges, light on the bottom and right ones.
    for (int i = 0; i < 2; ++i) {
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, shadow);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), shadow);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, light);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), light);
        // Moves one pixel inwards, so a 100 by 40 ring is followed by one of 98 by 38.
        ring.adjust(1, 1, -1, -1);
    }
}

} // namespace pelvoran
