// The image file types of the export, numbered as the export chooser's filter entries.
#pragma once

namespace pelvoran {

enum class ImageFormat { Bmp = 1, Png = 2, Jpeg = 3, Svg = 4 };

} // namespace pelvoran
