// Pointing at tiles in the preview: a click selects the tile under the pointer (the topmost,
// the one drawn last, where shapes overlap), a double-click also loads it into the editing
// controls, the selected tiles are outlined over the preview, and the pointer's tile is named
// in a tooltip. A selected tile dragged along the strip takes the selection with it: while the
// button is held an insertion mark stands in the gap between the tiles where they would go, and
// on release they move there (Esc first: they stay). The outline and the mark are drawn on a layer of their own above
// the preview area: they are never in the canvas, the result bitmap, an export or the copied
// image.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

class QHelpEvent;
class QMouseEvent;

namespace pelvoran {

class PreviewArea;
class StripRenderer;

class PreviewPicking final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // A click on tile `row` (-1: on no tile), with the keys held.
        std::function<void(int row, Qt::KeyboardModifiers modifiers)> pick;
        // A double-click on tile `row`.
        std::function<void(int row)> load;
        // The rows to outline, ascending.
        std::function<std::vector<int>()> selectedRows;
        // The tooltip's text for tile `row`.
        std::function<QString(int row)> describe;
        // The selected rows (ascending) dropped into the gap before tile `gap` (the tile count:
        // after the last).
        std::function<void(const std::vector<int>& rows, int gap)> moveToGap;
    };

    PreviewPicking(PreviewArea& area, const StripRenderer& renderer, Hooks hooks);

    // The topmost tile of the last render under `point` (viewport coordinates); -1 for none.
    int tileAt(QPoint point) const;
    // The box of tile `row` as the preview shows it (viewport coordinates); empty when the
    // last render has no such tile.
    QRect boxOf(int row) const;
    // Repaints the outline (the selection changed).
    void outlineChanged();
    // The gap before the tile whose box's middle lies right of `x` (viewport coordinates); the
    // tile count when none does.
    int gapAt(int x) const;
    // While a drag is under way, the gap it would drop into; -1 otherwise.
    int dragGap() const { return dragging_ ? gap_ : -1; }
    // The insertion mark of gap `gap` (viewport coordinates).
    QRect markOf(int gap) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The viewport's events, one kind each; true when the event is taken.
    bool pressed(const QMouseEvent& mouse);
    bool moved(const QMouseEvent& mouse);
    bool released(const QMouseEvent& mouse);
    bool doubleClicked(const QMouseEvent& mouse);
    bool tooltipAsked(const QHelpEvent& help);
    // Esc while dragging ends the drag without a move.
    bool dragCancelled(const QEvent& event);

    PreviewArea& area_;
    // The area's viewport, kept: while the area is destroyed its viewport still sends events
    // here, when the area is no longer a scroll area to ask.
    QWidget* viewport_;
    const StripRenderer& renderer_;
    Hooks hooks_;
    QWidget* outline_ = nullptr;
    // The press that may start a drag: where, and on which tile (-1: none).
    QPoint pressedAt_;
    int pressedRow_ = -1;
    bool pickOnRelease_ = false;
    bool dragging_ = false;
    int gap_ = -1;
};

} // namespace pelvoran
