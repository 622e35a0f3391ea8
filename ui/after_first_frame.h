// Work the window does not need for its first frame (opening the file the program was started
// with, which draws its whole strip) runs once that frame has been painted: the window is on the
// screen first, and the strip follows with its busy indicator.
#pragma once

#include <functional>

class QWidget;

namespace pelvoran {

// Runs `step` once, on the turn of the event loop after `window`'s first paint.
void runAfterFirstFrame(QWidget& window, std::function<void()> step);

} // namespace pelvoran
