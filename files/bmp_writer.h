// The BMP writer: an uncompressed Windows BMP with a 40-byte info header at the surface depth,
// bottom row first.
#pragma once

#include "files/byte_sink.h"
#include "files/image_view.h"

#include <string>

namespace pelvoran {

// Writes the file header, the info header, the masks or colour table when the depth has them,
// and the pixel data, laid out and handed to the sink a few hundred KiB at a time. An image
// without pixels writes nothing. Throws SystemError messages::kOutOfResources when the working
// piece cannot be held.
void writeBmp(const ImageView& image, ByteSink& output);

// The same bytes, with the rows asked for from the top down, a few at a time (each row once),
// and each few rows written at their place in the file as they come, so that a view whose
// rows are still being drawn is written while they are drawn.
void writeBmpFromTheTop(const ImageView& image, PlacedSink& output);

// The BMP branch of the image export: the file replaced as a whole, 0 bytes for an image
// without pixels.
void exportBmp(const ImageView& image, const std::string& utf8Path);
void exportBmp(const DrawingSurface& image, const std::string& utf8Path);

} // namespace pelvoran
