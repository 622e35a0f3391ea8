// Colour values (0x00BBGGRR) to Qt colours and back, and CP932 texts to QString and back.
#pragma once

#include "document/color_value.h"

#include <QColor>
#include <QString>
#include <optional>
#include <string>

namespace pelvoran {

QColor qColorOf(ColorValue c);
ColorValue colorValueOf(const QColor& c);

QString qStringOfCp932(const std::string& cp932Text);
// Nothing when the text holds a character that CP932 cannot represent.
std::optional<std::string> cp932OfQString(const QString& text);
// The first character of `text` that CP932 cannot represent, or an empty string.
QString firstUnrepresentable(const QString& text);
// A pasted line break would split the project file's line, so no box may keep one.
bool holdsLineBreak(const QString& text);

} // namespace pelvoran
