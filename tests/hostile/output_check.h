// Independent checks that a file the exporter wrote is whole: the test kit's PNG, JPEG and BMP
// decoders and an XML parser read it to the end.
#pragma once

#include "files/image_format.h"

#include <string>
#include <vector>

namespace pelvoran::hostile {

using Format = ImageFormat;

// Every format of the export, in the order of its table.
std::vector<Format> everyFormat();
// The extension the format writes, without its dot.
const char* extensionOf(Format format);

// Empty when the file is a complete file of the format with at least one pixel (an SVG: a
// well-formed document with an svg root); else what is wrong with it.
std::string problemWithFile(const std::string& path, Format format);

} // namespace pelvoran::hostile
