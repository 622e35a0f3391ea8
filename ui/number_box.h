// A text box for a whole number (高さ and the four boxes of 全般設定): the input method stays
// off while it has the focus, so typed digits arrive as plain Latin digits and never as a
// composition or full-width characters.
//
// The attribute Qt::WA_InputMethodEnabled alone does not do it: an input method asks the focus
// widget itself (Qt::ImEnabled), and QLineEdit answers true for any enabled, writable box.
// The class adds nothing else, so that other behaviour (a marker for a text that is no
// integer) can sit on top of it.
#pragma once

#include <QLineEdit>

namespace pelvoran {

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(const QString& text, QWidget* parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

} // namespace pelvoran
