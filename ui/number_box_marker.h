// Feedback for the number boxes (高さ and the four general settings): a box whose text is not an
// integer, or whose value draws no proper strip, gets a red frame and a tooltip that names the
// value the strip is drawn with instead; an edge value that draws otherwise than it reads (a
// frame width of 0 draws one pixel) gets the tooltip alone. The text itself is never changed: it
// is stored as typed.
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
    // What an integer draws, when it draws otherwise than it reads (number_box_notes.h).
    QString (*drawnAs)(std::int32_t value) = nullptr;
};

struct NumberBoxFeedback {
    QString toolTip;      // empty when the text is an integer that draws as it reads
    bool marked = false;  // the red frame
    bool operator==(const NumberBoxFeedback&) const = default;
};

NumberBoxFeedback numberBoxFeedback(const QString& text, const NumberBoxRule& rule);

class NumberBoxMarker final : public QObject {
public:
    explicit NumberBoxMarker(QObject* parent) : QObject(parent) {}

    // Marks `box` now and whenever its text changes.
    void watch(QLineEdit* box, NumberBoxRule rule);

    static bool isMarked(const QLineEdit* box);
};

} // namespace pelvoran
