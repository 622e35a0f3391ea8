/*
 * Converts between a stored tile and the state of the editing controls, in both directions. ofTile
 * reads one index across the document's parallel lists; tileValues turns a style back into list
 * entries and rowText makes the row that goes with them, both taking the height from heightValue
 * so that they agree.
 */
#include "document/current_style.h"

#include "document/cp932.h"
#include "document/integer_text.h"
#include "document/tile_shape.h"

namespace pelvoran {

CurrentStyle CurrentStyle::ofTile(const TileDocument& document, int index)
{
    // The colour choosers hold 24-bit colours: a stored top byte is dropped.
    auto colorAt = [index](const StringList& list) {
        const ColorValue c = integerOf(list.at(index));
        return colorOf(redOf(c), greenOf(c), blueOf(c));
    };
    CurrentStyle style;
    style.text = document.textList.at(index);
    style.height = document.heightList.at(index);
    style.invert = isInverted(document.invertList.at(index));
    style.textColor = colorAt(document.textColorList);
    style.fillColor = colorAt(document.fillColorList);
    style.frameColor = colorAt(document.frameColorList);
    style.shape = shapeIndexOf(document.shapeList.at(index));
    style.vAlign = positionIndexOf(document.vAlignList.at(index));
    return style;
}

// The number is written back in decimal, so a box with "$1E" yields "30" and one with "abc" yields
// "20".
std::int32_t CurrentStyle::heightValue() const { return integerOr(height, kHeightFallback); }

TileValues CurrentStyle::tileValues() const
{
    return TileValues{
        text,
        decimalText(heightValue()),
        invert ? "-1" : "0",
        decimalText(textColor),
        decimalText(fillColor),
        decimalText(frameColor),
        decimalText(shape),
        decimalText(vAlign),
    };
}

std::string CurrentStyle::rowText() const
{
    // Converted once, and needed in CP932 because text already is.
    static const std::string filled = cp932("■");
    static const std::string empty = cp932("□");
    return (invert ? filled : empty) + text + " (" + decimalText(heightValue()) + ")";
}

} // namespace pelvoran
