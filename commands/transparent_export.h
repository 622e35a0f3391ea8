// The image export with a transparent background: PNG as RGBA, where no tile is drawn fully
// clear; SVG as ever, since it has no background; BMP and JPEG refuse it.
#pragma once

#include "files/image_format.h"

#include <string>

namespace pelvoran {

// PNG and SVG can be written with a transparent background.
bool takesTransparency(ImageFormat format);

// Throws SystemError messages::noTransparencyInFormat for BMP and JPEG.
void checkTakesTransparency(ImageFormat format);

// writeImageFile's counterpart: the last render's result with alpha as an RGBA PNG, or the SVG
// document. The file is replaced as a whole or not at all.
void writeTransparentImageFile(const StripRenderer& renderer, const std::string& path, ImageFormat format);

} // namespace pelvoran
