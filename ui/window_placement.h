// Where the window opens and how small it may become: the designed place and size where the
// screen's available area takes them with the window manager's frame around them, else as large
// as fits and centred; never smaller than the smallest size, below which nothing would be
// usable: where not even that fits with the frame, the window opens maximised. Below the
// designed size the controls scroll (see MainWindow's controls area).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace pelvoran::window_placement {

// The smallest window, in logical pixels (a 1366 x 768 screen at 150 % has 512 rows).
inline constexpr QSize smallestSize{480, 360};
// The designed top-left corner, from the screen's.
inline constexpr QPoint designedPosition{241, 148};

struct Placement {
    // The frame's top-left corner and the window's size without the frame.
    QRect geometry;
    // Not even the smallest window fits with its frame: it opens maximised.
    bool maximised = false;
};

// The window's place on a screen whose area free for windows is `available` and whose origin
// is `screenOrigin`, for a window designed `designed` large in a frame that adds `frame` around
// it (the title bar in its top).
Placement placementInFrame(const QRect& available, const QPoint& screenOrigin, QSize designed, const QMargins& frame);

// The same before the frame is known (none yet): the geometry alone.
QRect openingGeometry(const QRect& available, const QPoint& screenOrigin, QSize designed);

// Once the window manager has framed `window`, moves and sizes it so that the whole frame lies
// in the available area, or maximises it where it cannot; a window that fits already stays.
// `designed`: its designed size without the frame.
void fitFrameWhenShown(QWidget& window, QSize designed);

} // namespace pelvoran::window_placement
