// The SVG file: the element lines of the last rendering wrapped in a UTF-8 SVG document.
#pragma once

#include <string>
#include <vector>

namespace pelvoran {

// The document's lines in UTF-8: the declaration, the root element sized imageWidth x
// imageHeight, the CP932 element lines converted, the end tag. Characters that XML 1.0 does
// not allow are left out, so the document is well-formed whatever the tile texts hold.
std::vector<std::string> svgDocumentLines(const std::vector<std::string>& cp932ElementLines, int imageWidth,
                                          int imageHeight);

// Writes svgDocumentLines as a line file (CR LF after every line), replacing the file as a whole.
void exportSvg(const std::vector<std::string>& cp932ElementLines, int imageWidth, int imageHeight,
               const std::string& utf8Path);

} // namespace pelvoran
