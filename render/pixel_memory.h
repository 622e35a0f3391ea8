// Pixel memory for the surfaces. A new surface is written all over once (filled, then drawn),
// and on 4 KiB pages each first write is a page fault; for a large surface those faults cost
// more than the drawing. Its memory is aligned to 2 MiB and marked for transparent huge pages,
// which take one fault per 2 MiB where the kernel allows them.
#pragma once

#include <QImage>

namespace pelvoran {

// An uninitialised Format_RGB32 image, width and height above 0, rows of width × 4 bytes; a
// null image when the memory cannot be had.
QImage makeRgb32Image(int width, int height);

} // namespace pelvoran
