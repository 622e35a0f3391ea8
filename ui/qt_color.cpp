/*
 * Sits between the document, which keeps colours as packed integers and texts as CP932 bytes, and
 * Qt's widgets. Text passes through UTF-8 both ways.
 */
#include "ui/qt_color.h"

#include "document/cp932.h"

namespace pelvoran {

QColor qColorOf(ColorValue c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

ColorValue colorValueOf(const QColor& c) { return colorOf(c.red(), c.green(), c.blue()); }

QString qStringOfCp932(const std::string& cp932Text) { return QString::fromStdString(cp932ToUtf8(cp932Text)); }

std::optional<std::string> cp932OfQString(const QString& text) { return utf8ToCp932(text.toStdString()); }

QString firstUnrepresentable(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one character: in "a" plus an emoji, index 0 takes one
        // unit and index 1 takes two.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!cp932OfQString(character))
            return character;
        i += length;
    }
    return {};
}

bool holdsLineBreak(const QString& text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }

} // namespace pelvoran
