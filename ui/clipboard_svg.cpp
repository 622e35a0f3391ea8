/*
 * Takes the renderer's SVG lines, rewrites the root element's start tag and joins the lines into
 * bytes.
 */
#include "ui/clipboard_svg.h"

#include "files/line_file.h"
#include "files/svg_file.h"
#include "render/strip_renderer.h"

#include <string>

namespace pelvoran {

QByteArray clipboardSvg(const StripRenderer& renderer)
{
    const int workWidth = renderer.imageWidth();
    const int workHeight = renderer.imageHeight();
    std::vector<std::string> lines = svgDocumentLines(renderer.svgLines(), workWidth, workHeight);
    // The start tag's size becomes the image's, its coordinates stay the work pixels.
    std::string& start = lines.at(1);
    // The rest of the tag goes too, so its bracket is added again below; work 800 by 200 and
    // result 400 by 100 give width 400 and viewBox 0 0 800 200.
    start.erase(start.find(" width=\""));
    start += " width=\"" + std::to_string(renderer.resultBitmap().width()) + "\" height=\""
             + std::to_string(renderer.resultBitmap().height()) + "\" viewBox=\"0 0 " + std::to_string(workWidth)
             + " " + std::to_string(workHeight) + "\">";
    return QByteArray::fromStdString(lineFileBytes(lines));
}

} // namespace pelvoran
