/*
 * Turns zoom choices into changes of the preview area's zoom. The two public methods set it
 * directly, while a step requested by the area itself triggers the matching menu item, so it takes
 * the same path as a menu choice.
 */
#include "ui/view_controller.h"

#include "ui/preview_area.h"

#include <QAction>
#include <algorithm>
#include <vector>

namespace pelvoran {

ViewController::ViewController(PreviewArea& area, std::array<QAction*, kZoomSteps.size()> stepItems, QAction* fitItem,
                               QObject* parent)
    : QObject(parent), area_(area), stepItems_(stepItems), fitItem_(fitItem)
{
    connect(&area_, &PreviewArea::zoomStepRequested, this, &ViewController::stepZoom);
}

void ViewController::zoomToStep(std::size_t step) { area_.setZoom(kZoomSteps[step]); }

void ViewController::fitHeight() { area_.fitHeight(); }

void ViewController::stepZoom(int step)
{
    struct Stop {
        double zoom;
        QAction* item;
    };
    std::vector<Stop> stops;
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
        stops.push_back({kZoomSteps[i], stepItems_[i]});
    const double fitted = area_.heightFittingZoom();
    // When the fitted zoom equals a step exactly, only that step's item stands for it.
    if (std::find(kZoomSteps.begin(), kZoomSteps.end(), fitted) == kZoomSteps.end())
        stops.push_back({fitted, fitItem_});
    // The nearest stop that way; from a zoom between two stops, the next one that way.
    const double now = area_.zoom();
    // With stops 1, 2, 3 and 1.5, zooming in from 1 picks 1.5; zooming in from 3 finds none and
    // triggers nothing.
    const Stop* next = nullptr;
    for (const Stop& stop : stops) {
        const bool thatWay = step > 0 ? stop.zoom > now : stop.zoom < now;
        if (thatWay && (!next || (step > 0 ? stop.zoom < next->zoom : stop.zoom > next->zoom)))
            next = &stop;
    }
    if (next)
        next->item->trigger();
}

} // namespace pelvoran
