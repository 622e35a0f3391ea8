#include "document/current_style.h"

#include "document/cp932.h"
#include "document/integer_text.h"

namespace pelvoran {

std::int32_t CurrentStyle::heightValue() const { return integerOr(height, 20); }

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
    static const std::string filled = cp932("■");
    static const std::string empty = cp932("□");
    return (invert ? filled : empty) + text + " (" + decimalText(heightValue()) + ")";
}

} // namespace pelvoran
