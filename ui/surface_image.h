// The core's surfaces as Qt images, for painting: the image shares the surface's rows (with
// their stride, which may leave room past the width) and is valid only while the surface is
// unchanged (copy() it to keep a snapshot).
#pragma once

#include "render/raster_surface.h"

#include <QImage>

namespace pelvoran {

inline QImage surfaceImage(const RasterSurface& surface)
{
    if (!surface.pixels())
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(surface.pixels()), surface.width(), surface.height(),
                  static_cast<qsizetype>(surface.stride()) * 4, QImage::Format_RGB32);
}

} // namespace pelvoran
