#include "ui/after_first_frame.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace pelvoran {
namespace {

// Watches the window until its first paint, then queues the step and goes away.
class FirstPaintWatcher final : public QObject {
public:
    FirstPaintWatcher(QWidget& window, std::function<void()> step) : QObject(&window), step_(std::move(step))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint the backing store is flushed on this same turn; the step waits
            // for the next one. The window owns the timer, so a closed window runs nothing.
            QTimer::singleShot(0, parent(), std::move(step_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

} // namespace

void runAfterFirstFrame(QWidget& window, std::function<void()> step)
{
    new FirstPaintWatcher(window, std::move(step));
}

} // namespace pelvoran
