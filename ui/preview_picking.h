// Pointing at tiles in the preview: a click selects the tile under the pointer (the topmost,
// the one drawn last, where shapes overlap), a double-click also loads it into the editing
// controls, the selected tiles are outlined over the preview, and the pointer's tile is named
// in a tooltip. The outline is drawn on a layer of its own above the preview area: it is never
// in the canvas, the result bitmap, an export or the copied image.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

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
    };

    PreviewPicking(PreviewArea& area, const StripRenderer& renderer, Hooks hooks);

    // The topmost tile of the last render under `point` (viewport coordinates); -1 for none.
    int tileAt(QPoint point) const;
    // The box of tile `row` as the preview shows it (viewport coordinates); empty when the
    // last render has no such tile.
    QRect boxOf(int row) const;
    // Repaints the outline (the selection changed).
    void outlineChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreviewArea& area_;
    // The area's viewport, kept: while the area is destroyed its viewport still sends events
    // here, when the area is no longer a scroll area to ask.
    QWidget* viewport_;
    const StripRenderer& renderer_;
    Hooks hooks_;
    QWidget* outline_ = nullptr;
};

} // namespace pelvoran
