/*
 * Builds SVG elements as strings and appends each one to a list of lines the caller owns. Each add
 * method formats its geometry from its arguments, and takes colours, pen width and font from the
 * canvas at the moment of the call. A caller must therefore add the line before it changes the
 * canvas state again. The three shapes end in fillAndStroke, which also closes the tag; text
 * passes through the markup escaping first.
 */
#include "render/svg_element_lines.h"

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

// Replaces the XML markup characters; text content escapes the apostrophe, a double-quoted
// attribute the double quote.
enum class EscapeFor { TextContent, QuotedAttribute };

// Works in one pass, so the ampersand of an entity just written is not escaped again. The
// characters tested lie below 0x40, where no CP932 trail byte falls.
std::string escapeMarkup(const std::string& text, EscapeFor target)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += target == EscapeFor::TextContent ? "&apos;" : "'"; break;
        case '"': out += target == EscapeFor::QuotedAttribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// Byte by byte: none of these characters occurs inside a CP932 double-byte character.
std::string escapeSvgText(const std::string& text) { return escapeMarkup(text, EscapeFor::TextContent); }

// Ends with the closing of the tag, so it has to be the last part of an element.
std::string SvgElementLines::fillAndStroke() const
{
    return "fill=\"" + rgb(canvas_.brushColor()) + "\" stroke=\"" + rgb(canvas_.penColor()) + "\" "
           + attribute("stroke-width", canvas_.penWidth()) + "/>";
}

void SvgElementLines::addRect(int left, int top, int right, int bottom)
{
    lines_.push_back("<rect " + attribute("x", left) + " " + attribute("y", top) + " "
                     + attribute("width", subWrap(right, left)) + " " + attribute("height", subWrap(bottom, top)) + " "
                     + fillAndStroke());
}

void SvgElementLines::addRoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the full width and height of the corner ellipse, while SVG wants radii: a
    // corner of 9 gives rx 4.
    lines_.push_back("<rect " + attribute("x", x1) + " " + attribute("y", y1) + " "
                     + attribute("width", subWrap(x2, x1)) + " " + attribute("height", subWrap(y2, y1)) + " "
                     + attribute("rx", x3 / 2) + " " + attribute("ry", y3 / 2) + " " + fillAndStroke());
}

void SvgElementLines::addEllipse(int x1, int y1, int x2, int y2)
{
    // Centre and radius are halved separately, each dropping its fraction: x1 = 11 and x2 = 20
    // give cx 15 and rx 4.
    lines_.push_back("<ellipse " + attribute("cx", addWrap(x1, x2) / 2) + " " + attribute("cy", addWrap(y1, y2) / 2)
                     + " " + attribute("rx", subWrap(x2, x1) / 2) + " " + attribute("ry", subWrap(y2, y1) / 2) + " "
                     + fillAndStroke());
}

void SvgElementLines::addOutline(TileShape shape, const PixelRect& box, int corner)
{
    switch (shape) {
    case TileShape::RoundedRectangle: addRoundRect(box.left, box.top, box.right, box.bottom, corner, corner); break;
    case TileShape::Circle:
    case TileShape::Ellipse: addEllipse(box.left, box.top, box.right, box.bottom); break;
    case TileShape::Rectangle: addRect(box.left, box.top, box.right, box.bottom); break;
    }
}

void SvgElementLines::addText(int x, int y, const std::string& text)
{
    // The face name is escaped so that any name keeps the document well-formed; ordinary names
    // hold none of the markup characters and stay as they are.
    const std::string family = escapeMarkup(canvas_.font().name, EscapeFor::QuotedAttribute);
    // SVG places text by its baseline, so the ascent is added to y: y = 100 with an ascent of 12
    // gives 112.
    lines_.push_back("<text " + attribute("x", x) + " " + attribute("y", addWrap(y, canvas_.fontAscent())) + " "
                     + attribute("font-size", canvas_.textHeight(text)) + " font-family=\"" + family + "\" fill=\"" + rgb(canvas_.fontColor()) + "\">" + escapeSvgText(text) + "</text>");
}

} // namespace pelvoran
