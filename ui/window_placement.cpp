#include "ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pelvoran::window_placement {
namespace {

// Waits for the frame's size, which the window manager gives after the window is mapped (with
// the first move), and fits the window once it is known. Without a frame by the first paint
// there is none to fit (no window manager, or one that draws none).
class FrameFitter final : public QObject {
public:
    FrameFitter(QWidget& window, QSize designed) : QObject(&window), window_(window), designed_(designed) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &window_ || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint))
            return false;
        const QWindow* handle = window_.windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull()) {
            if (type == QEvent::Paint)
                deleteLater();
            return false;
        }
        // Out of the way first: the fit's own moves come back here.
        window_.removeEventFilter(this);
        deleteLater();
        fit(frame);
        return false;
    }

private:
    void fit(const QMargins& frame)
    {
        const QScreen* screen = window_.screen();
        if (!screen || window_.isMaximized() || window_.isFullScreen())
            return;
        const QRect available = screen->availableGeometry();
        if (available.contains(window_.frameGeometry()))
            return;
        const Placement place = placementInFrame(available, screen->geometry().topLeft(), designed_, frame);
        if (place.maximised) {
            window_.showMaximized();
            return;
        }
        window_.resize(place.geometry.size());
        window_.move(place.geometry.topLeft());
    }

    QWidget& window_;
    QSize designed_;
};

} // namespace

Placement placementInFrame(const QRect& available, const QPoint& screenOrigin, QSize designed, const QMargins& frame)
{
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = designed.boundedTo(room).expandedTo(smallestSize);
    const bool maximised = room.width() < smallestSize.width() || room.height() < smallestSize.height();
    QRect outer(screenOrigin + designedPosition, size.grownBy(frame));
    if (!available.contains(outer)) {
        outer.moveCenter(available.center());
        // Larger than the area: the top-left corner (the title bar and the menu) stays on it.
        if (outer.left() < available.left())
            outer.moveLeft(available.left());
        if (outer.top() < available.top())
            outer.moveTop(available.top());
    }
    return {QRect(outer.topLeft(), size), maximised};
}

QRect openingGeometry(const QRect& available, const QPoint& screenOrigin, QSize designed)
{
    return placementInFrame(available, screenOrigin, designed, QMargins()).geometry;
}

void fitFrameWhenShown(QWidget& window, QSize designed) { window.installEventFilter(new FrameFitter(window, designed)); }

} // namespace pelvoran::window_placement
