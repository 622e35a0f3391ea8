// The view menu's zoom steps for Ctrl+wheel over the preview. Zoomed pixels are repeated, never blended, so the strip's
// edges stay crisp; 100 % shows one strip pixel per screen pixel.
#include "ui/main_window.h"

#include "ui/preview_area.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace pelvoran {
namespace {

constexpr double kZoomSteps[] = {1.0, 2.0, 3.0};

} // namespace

void MainWindow::stepZoom(int step)
{
    const double now = previewPane_->previewArea()->zoom();
    QAction* const items[] = {command(CommandId::Zoom100), command(CommandId::Zoom200), command(CommandId::Zoom300)};
    // From a fitted zoom between two steps, one step in or out is the next one that way.
    if (step > 0) {
        for (size_t i = 0; i < std::size(kZoomSteps); ++i)
            if (kZoomSteps[i] > now) {
                items[i]->trigger();
                return;
            }
    } else {
        for (size_t i = std::size(kZoomSteps); i-- > 0;)
            if (kZoomSteps[i] < now) {
                items[i]->trigger();
                return;
            }
    }
}

} // namespace pelvoran
