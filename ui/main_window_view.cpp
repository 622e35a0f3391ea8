// The view menu: the preview's zoom. Zoomed pixels are repeated, never blended, so the strip's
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

void MainWindow::buildViewMenu()
{
    viewMenu = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    auto* group = new QActionGroup(this);
    auto zoomItem = [this, group](const QString& caption, double zoom) {
        QAction* item = viewMenu->addAction(caption, this, [this, zoom] { previewArea->setZoom(zoom); });
        item->setCheckable(true);
        group->addAction(item);
        return item;
    };
    zoom100Act = zoomItem(QStringLiteral("100 %(&1)"), 1.0);
    zoom100Act->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_0));
    zoom100Act->setChecked(true);
    zoom200Act = zoomItem(QStringLiteral("200 %(&2)"), 2.0);
    zoom300Act = zoomItem(QStringLiteral("300 %(&3)"), 3.0);
    zoomFitAct = viewMenu->addAction(QStringLiteral("高さに合わせる(&H)"), this, [this] { previewArea->fitHeight(); });
    zoomFitAct->setCheckable(true);
    group->addAction(zoomFitAct);
    connect(previewArea, &PreviewArea::zoomStepRequested, this, &MainWindow::stepZoom);
}

void MainWindow::stepZoom(int step)
{
    const double now = previewArea->zoom();
    QAction* const items[] = {zoom100Act, zoom200Act, zoom300Act};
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
