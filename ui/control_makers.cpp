#include "ui/control_makers.h"

#include "document/readable_color.h"
#include "render/text/text_engine.h"
#include "ui/number_box.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {

// The window's font is "ＭＳ Ｐゴシック"; Qt is given the face the core draws that name with, so
// the controls' captions measure as the design expects.
namespace {

const QString& windowFontFamily()
{
    static const QString family = QString::fromStdString(resolvedFamily("ＭＳ Ｐゴシック", false, false));
    return family;
}

} // namespace

QFont pixelFont(int pixels, bool bold)
{
    QFont font(windowFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

void setTextColor(QWidget* widget, ColorValue color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, qColorOf(color));
    widget->setPalette(palette);
}

} // namespace

QLabel* label(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* heading(QWidget* parent, const QRect& place, const QString& caption, ColorValue color)
{
    QLabel* l = label(parent, place, caption);
    l->setFont(pixelFont(19, true));
    // The designed colour, or one of its hue that can be read on the palette's window colour.
    setTextColor(l, headingColorOn(color, colorValueOf(l->palette().color(QPalette::Window))));
    return l;
}

ShapeWidget* rule(QWidget* parent, const QRect& place, ColorValue color)
{
    auto* s = new ShapeWidget(parent);
    s->setGeometry(place);
    s->setBrushColor(color);
    s->setPenClear(true);
    return s;
}

QPushButton* button(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const QRect& place, const QString& text, bool inputMethod)
{
    // Number boxes: no composition by the input method.
    QLineEdit* e = inputMethod ? new QLineEdit(text, parent) : new NumberBox(text, parent);
    e->setGeometry(place);
    return e;
}

QRect rectOf(const ControlPlace& place) { return {place.left, place.top, place.width, place.height}; }

QRadioButton* radio(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setGeometry(place);
    return r;
}


void setDescription(QWidget* widget, const QString& description)
{
    // Every change is an event for assistive technology: only real ones are sent.
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace pelvoran
