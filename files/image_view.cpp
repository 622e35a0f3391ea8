/*
 * Describes a drawing surface as a 32-bit view that fetches rows on demand, and supplies default
 * colour masks by depth.
 */
#include "files/image_view.h"

namespace pelvoran {

ImageView viewOf(const DrawingSurface& surface)
{
    ImageView view;
    view.width = surface.width();
    view.height = surface.height();
    view.depth = 32;
    view.pixelRow = [&surface](int y) { return surface.scanLine(y); };
    return view;
}

BitFieldMasks defaultBitFieldMasks(int depth)
{
    // Five bits per colour, with the top bit unused.
    if (depth == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0x00FF0000, 0x0000FF00, 0x000000FF};
}

} // namespace pelvoran
