/*
 * Turns each drawing call into one SVG element line appended to lines_, so call order becomes
 * painting order. Colours, pen width and font are read from canvas_ during the call and must be
 * set before it. Corner coordinates are converted to the position and size, or centre and radii,
 * that SVG expects.
 */
#include "files/svg_element_lines.h"

#include "document/wrapping_arithmetic.h"

namespace pelvoran {
namespace {

std::string rgb(ColorValue c)
{
    return "rgb(" + std::to_string(redOf(c)) + "," + std::to_string(greenOf(c)) + "," + std::to_string(blueOf(c)) + ")";
}

std::string attribute(const char* name, std::int64_t value)
{
    return std::string(name) + "=\"" + std::to_string(value) + "\"";
}

// The face name goes into a double-quoted attribute: escaped so that any name keeps the
// document well-formed. Ordinary names have none of these characters and stay unchanged.
std::string escapeAttribute(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the '&' of an entity just written is not escaped
    // again.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string EscapeSvgText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound for CP932 too: its trail bytes start at 0x40, above all four
    // characters replaced here. A double quote may stay, as this text stands between tags.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string SvgElementLines::fillAndStroke() const
{
    // Ends with "/>", so it has to be the last piece of an element.
    return "fill=\"" + rgb(canvas_.brushColor()) + "\" stroke=\"" + rgb(canvas_.penColor()) + "\" "
           + attribute("stroke-width", canvas_.penWidth()) + "/>";
}

void SvgElementLines::SVGRect(int left, int top, int right, int bottom)
{
    // Edges 10 and 50 give x="10" and width="40".
    lines_.push_back("<rect " + attribute("x", left) + " " + attribute("y", top) + " "
                     + attribute("width", subWrap(right, left)) + " " + attribute("height", subWrap(bottom, top)) + " "
                     + fillAndStroke());
}

void SvgElementLines::SVGRoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the full width and height of the corner ellipse, while rx and ry are radii: 15
    // becomes 7, the half being dropped.
    lines_.push_back("<rect " + attribute("x", x1) + " " + attribute("y", y1) + " "
                     + attribute("width", subWrap(x2, x1)) + " " + attribute("height", subWrap(y2, y1)) + " "
                     + attribute("rx", x3 / 2) + " " + attribute("ry", y3 / 2) + " " + fillAndStroke());
}

void SvgElementLines::SVGEllipse(int x1, int y1, int x2, int y2)
{
    // The centre is half the sum and the radius half the difference: x1 = 10 and x2 = 40 give
    // cx="25" and rx="15".
    lines_.push_back("<ellipse " + attribute("cx", addWrap(x1, x2) / 2) + " " + attribute("cy", addWrap(y1, y2) / 2)
                     + " " + attribute("rx", subWrap(x2, x1) / 2) + " " + attribute("ry", subWrap(y2, y1) / 2) + " "
                     + fillAndStroke());
}

void SvgElementLines::SVGText(int x, int y, const std::string& text)
{
    // SVG places text by its baseline, so the ascent is added to y: 20 with an ascent of 12 gives
    // y="32".
    lines_.push_back("<text " + attribute("x", x) + " " + attribute("y", addWrap(y, canvas_.fontAscent())) + " "
                     + attribute("font-size", canvas_.TextHeight(text)) + " font-family=\"" + escapeAttribute(canvas_.font().name)
                     + "\" fill=\"" + rgb(canvas_.fontColor()) + "\">" + EscapeSvgText(text) + "</text>");
}

} // namespace pelvoran
