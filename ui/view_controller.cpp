#include "ui/view_controller.h"

#include "ui/preview_area.h"

#include <QAction>

namespace pelvoran {

ViewController::ViewController(PreviewArea& area, std::array<QAction*, kZoomSteps.size()> stepItems, QObject* parent)
    : QObject(parent), area_(area), stepItems_(stepItems)
{
    connect(&area_, &PreviewArea::zoomStepRequested, this, &ViewController::stepZoom);
}

void ViewController::zoomToStep(std::size_t step) { area_.setZoom(kZoomSteps[step]); }

void ViewController::fitHeight() { area_.fitHeight(); }

void ViewController::stepZoom(int step)
{
    const double now = area_.zoom();
    // From a fitted zoom between two steps, one step in or out is the next one that way.
    if (step > 0) {
        for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
            if (kZoomSteps[i] > now) {
                stepItems_[i]->trigger();
                return;
            }
    } else {
        for (std::size_t i = kZoomSteps.size(); i-- > 0;)
            if (kZoomSteps[i] < now) {
                stepItems_[i]->trigger();
                return;
            }
    }
}

} // namespace pelvoran
