// Independent checks that a file the exporter wrote is whole: the test kit's PNG, JPEG and BMP
// decoders and an XML parser read it to the end.
#pragma once

#include <string>

namespace pelvoran::hostile {

enum class Format { Bmp, Png, Jpeg, Svg };

const char* extensionOf(Format format);

// Empty when the file is a complete file of the format with at least one pixel (an SVG: a
// well-formed document with an svg root); else what is wrong with it.
std::string problemWithFile(const std::string& path, Format format);

} // namespace pelvoran::hostile
