#include "ui/window_placement.h"

namespace pelvoran::window_placement {

QRect openingGeometry(const QRect& available, const QPoint& screenOrigin, QSize designed)
{
    const QSize size = designed.boundedTo(available.size()).expandedTo(smallestSize);
    QRect place(screenOrigin + designedPosition, size);
    if (available.contains(place))
        return place;
    place.moveCenter(available.center());
    // Larger than the area: the top-left corner (the menu) stays on the screen.
    if (place.left() < available.left())
        place.moveLeft(available.left());
    if (place.top() < available.top())
        place.moveTop(available.top());
    return place;
}

} // namespace pelvoran::window_placement
