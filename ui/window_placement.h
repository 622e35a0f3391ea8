// Where the window opens and how small it may become: the designed place and size where the
// screen's available area takes them, else as large as fits and centred; never smaller than
// the smallest size, below which nothing would be usable. Below the designed size the controls
// scroll (see MainWindow's controls area).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pelvoran::window_placement {

// The smallest window, in logical pixels (a 1366 x 768 screen at 150 % has 512 rows).
inline constexpr QSize smallestSize{480, 360};
// The designed top-left corner, from the screen's.
inline constexpr QPoint designedPosition{241, 148};

// The window's geometry (without the frame) on a screen whose area free for windows is
// `available` and whose origin is `screenOrigin`, for a window designed `designed` large.
QRect openingGeometry(const QRect& available, const QPoint& screenOrigin, QSize designed);

} // namespace pelvoran::window_placement
