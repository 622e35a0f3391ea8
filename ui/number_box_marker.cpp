/*
 * Turns a number box's text into a tooltip and a red frame: numberBoxFeedback judges the text by
 * the box's rule, and mark puts the result on the box, at first watch and after each text change.
 * The frame's state is kept in a property on the box itself, which isMarked reads back.
 */
#include "ui/number_box_marker.h"

#include "document/integer_text.h"
#include "ui/qt_color.h"

#include <QLineEdit>
#include <QVariant>

namespace pelvoran {
namespace {

const char* const kMarkedProperty = "numberProblem";

void mark(QLineEdit* box, const NumberBoxRule& rule)
{
    const NumberBoxFeedback feedback = numberBoxFeedback(box->text(), rule);
    const bool marked = feedback.marked;
    box->setToolTip(feedback.toolTip);
    // The tooltip is set before this return because it can change while the frame does not, as
    // from "1a" to "1ab". An unset property reads as false, so a new box counts as unmarked.
    if (box->property(kMarkedProperty).toBool() == marked)
        return;
    box->setProperty(kMarkedProperty, marked);
    box->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 2px solid #e00000; }") : QString());
}

} // namespace

NumberBoxFeedback numberBoxFeedback(const QString& text, const NumberBoxRule& rule)
{
    // A text CP932 cannot hold is no integer either.
    const std::optional<std::string> bytes = cp932OfQString(text);
    const std::optional<std::int32_t> value = bytes ? parseIntegerText(*bytes) : std::nullopt;
    if (!value)
        return {QStringLiteral("「%1」は整数ではありません。%2 として描きます。").arg(text).arg(rule.fallback), true};
    const QString drawn = rule.drawnAs ? rule.drawnAs(*value) : QString();
    // With smallestDrawn 1, a value of 0 is marked and one of 1 is not.
    if (*value < rule.smallestDrawn) {
        const QString what = drawn.isEmpty() ? QStringLiteral("%1 では正しく描けません。").arg(*value) : drawn;
        return {what + QStringLiteral("%1 以上にしてください。").arg(rule.smallestDrawn), true};
    }
    return {drawn, false};
}

void NumberBoxMarker::watch(QLineEdit* box, NumberBoxRule rule)
{
    connect(box, &QLineEdit::textChanged, this, [box, rule] { mark(box, rule); });
    mark(box, rule);
}

bool NumberBoxMarker::isMarked(const QLineEdit* box) { return box->property(kMarkedProperty).toBool(); }

} // namespace pelvoran
