// The JPEG writer: baseline JFIF at quality 70 through libjpeg, built in memory and written
// with one write.
#pragma once

#include "files/image_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelvoran {

// The whole JPEG stream of an image of at least one pixel each way: default settings, float
// DCT, quality 70 with baseline tables, all tables written. Throws SystemError
// messages::jpegError on the codec's first error (40 for an image wider or higher than 65500
// pixels), messages::kJpegStreamOutOfMemory when the stream cannot grow.
std::vector<std::uint8_t> encodeJpeg(const ImageView& image);

// The JPEG branch of the image export: 0 bytes for an image without pixels; on an error the
// previous file stays as it was.
void exportJpeg(const ImageView& image, const std::string& utf8Path);
void exportJpeg(const DrawingSurface& image, const std::string& utf8Path);

} // namespace pelvoran
