#include "ui/number_box.h"

namespace pelvoran {

NumberBox::NumberBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // For an input method that shows a keyboard of its own. Not Qt::ImhDigitsOnly: a box also
    // takes a sign and the hexadecimal forms ("$1F", "0x1F").
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

QVariant NumberBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

} // namespace pelvoran
