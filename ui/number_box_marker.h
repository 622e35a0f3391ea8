// Feedback for the number boxes (高さ and the four general settings): a box whose text is not an
// integer, or whose value draws nothing, gets a red frame and a tooltip that names the value
// the strip is drawn with instead. The text itself is never changed: it is stored as typed.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <limits>

class QLineEdit;

namespace pelvoran {

// How the renderer reads one box.
struct NumberBoxRule {
    std::int32_t fallback;  // the value a text that is not an integer gives
    // Values below this one draw no proper strip (a size of 0 %, a negative margin); the lowest
    // int where every value draws.
    std::int32_t smallestDrawn = std::numeric_limits<std::int32_t>::min();
};

// The tooltip of a marked box; empty when the text is an integer that draws.
QString numberBoxProblem(const QString& text, const NumberBoxRule& rule);

class NumberBoxMarker final : public QObject {
public:
    explicit NumberBoxMarker(QObject* parent) : QObject(parent) {}

    // Marks `box` now and whenever its text changes.
    void watch(QLineEdit* box, NumberBoxRule rule);

    static bool isMarked(const QLineEdit* box);
};

} // namespace pelvoran
