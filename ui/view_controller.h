// 表示(&V): the preview's zoom. Zoomed pixels are repeated, never blended, so the strip's edges
// stay crisp; 100 % shows one strip pixel per screen pixel. Owns nothing but the zoom steps; it
// changes only the preview area's zoom and, for Ctrl+wheel, picks the menu's zoom items,
// 高さに合わせる among them at the place of its zoom.
#pragma once

#include <QObject>
#include <array>
#include <cstddef>

class QAction;

namespace pelvoran {

class PreviewArea;

// The menu's zoom steps, in the order of its items.
inline constexpr std::array<double, 3> kZoomSteps{1.0, 2.0, 3.0};

class ViewController final : public QObject {
public:
    // `stepItems` are the menu's items for kZoomSteps, `fitItem` 高さに合わせる.
    ViewController(PreviewArea& area, std::array<QAction*, kZoomSteps.size()> stepItems, QAction* fitItem,
                   QObject* parent);

    void zoomToStep(std::size_t step);  // to kZoomSteps[step]
    void fitHeight();                   // 高さに合わせる

private:
    // Ctrl+wheel over the preview: to the next zoom of the menu in (1) or out (-1); the fitted
    // height is one of them, unless it is one of the steps' own.
    void stepZoom(int step);

    PreviewArea& area_;
    std::array<QAction*, kZoomSteps.size()> stepItems_;
    QAction* fitItem_;
};

} // namespace pelvoran
