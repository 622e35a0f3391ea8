/*
 * Reads a stored shape or position in two steps, text to integer and integer to enum value. The
 * fallbacks 0 and 3 lead to Rectangle and Bottom, as the default cases do, so unreadable text and
 * unknown numbers end alike.
 */
#include "document/tile_shape.h"

#include "document/integer_text.h"

namespace pelvoran {

std::int32_t shapeIndexOf(std::string_view entry) { return integerOr(entry, 0); }

TileShape tileShapeOf(std::int32_t index)
{
    switch (index) {
    case 1: return TileShape::RoundedRectangle;
    case 2: return TileShape::Circle;
    case 3: return TileShape::Ellipse;
    default: return TileShape::Rectangle;
    }
}

std::int32_t positionIndexOf(std::string_view entry) { return integerOr(entry, 3); }

TilePosition tilePositionOf(std::int32_t index)
{
    switch (index) {
    case 1: return TilePosition::Top;
    case 2: return TilePosition::Centre;
    default: return TilePosition::Bottom;
    }
}

} // namespace pelvoran
