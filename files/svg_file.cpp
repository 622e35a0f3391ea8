#include "files/svg_file.h"

#include "document/cp932.h"
#include "files/line_file.h"

namespace pelvoran {
namespace {

// XML 1.0 allows tab, LF and CR below 0x20 and nothing else. In UTF-8 these bytes never occur
// inside a multi-byte character, and CP932 converts to no other forbidden code point.
std::string withoutForbiddenCharacters(std::string utf8)
{
    std::erase_if(utf8, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D;
    });
    return utf8;
}

} // namespace

std::vector<std::string> svgDocumentLines(const std::vector<std::string>& cp932ElementLines, int imageWidth,
                                          int imageHeight)
{
    std::vector<std::string> lines;
    lines.reserve(cp932ElementLines.size() + 3);
    lines.emplace_back("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    lines.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\""
                    + std::to_string(imageWidth) + "\" height=\"" + std::to_string(imageHeight) + "\">");
    for (const std::string& line : cp932ElementLines)
        lines.push_back(withoutForbiddenCharacters(cp932ToUtf8(line)));
    lines.emplace_back("</svg>");
    return lines;
}

void exportSvg(const std::vector<std::string>& cp932ElementLines, int imageWidth, int imageHeight,
               const std::string& utf8Path)
{
    saveLinesToFile(svgDocumentLines(cp932ElementLines, imageWidth, imageHeight), utf8Path);
}

} // namespace pelvoran
