// For the start-up benchmarks: ends the process as soon as a window's first frame is on the
// screen, so that an outside timer (hyperfine) measures exec to first full frame.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace pelvoran::bench {

// After the window's first paint has been handled and its backing store flushed (the next turn
// of the event loop), the process ends without tearing anything down.
class EndAtFirstFrame final : public QObject {
public:
    explicit EndAtFirstFrame(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !ending_) {
            ending_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    bool ending_ = false;
};

} // namespace pelvoran::bench
