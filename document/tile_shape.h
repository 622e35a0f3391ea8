// A tile's shape and vertical position: the numbers the shape and position lists store, what a
// stored entry that is none of them stands for, and the shape box's items.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelvoran {

enum class TileShape { Rectangle = 0, RoundedRectangle = 1, Circle = 2, Ellipse = 3 };

// The shape box's items in their order: an item's place is the index the shape list stores.
struct ShapeItem {
    TileShape shape;
    const char* caption; // UTF-8
};
inline constexpr ShapeItem kShapeItems[] = {
    {TileShape::Rectangle, "通常四角"},
    {TileShape::RoundedRectangle, "角丸四角"},
    {TileShape::Circle, "円"},
    {TileShape::Ellipse, "楕円"},
};

// A shape list entry by the integer text rule, 0 when it is not an integer: "7" is 7, "x" is 0.
std::int32_t shapeIndexOf(std::string_view entry);
// What a stored index draws: 1 to 3 their shapes, every other index a plain rectangle.
TileShape tileShapeOf(std::int32_t index);

enum class TilePosition { Top = 1, Centre = 2, Bottom = 3 };

// A position list entry by the integer text rule, 3 when it is not an integer.
std::int32_t positionIndexOf(std::string_view entry);
// Where a stored index places a tile: 1 and 2 at the top and centre, every other index at the bottom.
TilePosition tilePositionOf(std::int32_t index);

} // namespace pelvoran
