// The window's kinds of control as the design draws them: the font, labels, headings, rules,
// buttons, boxes and radio buttons, each at its place. The panels build their controls with these.
#pragma once

#include "document/color_value.h"
#include "document/general_settings.h"

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pelvoran {

class ShapeWidget;

QFont pixelFont(int pixels, bool bold = false);
QLabel* label(QWidget* parent, const QRect& place, const QString& caption);
QLabel* heading(QWidget* parent, const QRect& place, const QString& caption, ColorValue color);
ShapeWidget* rule(QWidget* parent, const QRect& place, ColorValue color);
QPushButton* button(QWidget* parent, const QRect& place, const QString& caption);
// A text box; a number box (no composition by the input method) unless `inputMethod`.
QLineEdit* edit(QWidget* parent, const QRect& place, const QString& text, bool inputMethod);
QRect rectOf(const ControlPlace& place);
QRadioButton* radio(QWidget* parent, const QRect& place, const QString& caption);
// A description for assistive technology, sent only when it changes.
void setDescription(QWidget* widget, const QString& description);

} // namespace pelvoran
