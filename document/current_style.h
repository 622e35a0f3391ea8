// The pending attributes of the next tile, as the editing controls hold them.
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"

#include <cstdint>
#include <string>

namespace pelvoran {

// The height box: its text at start-up, and the value a text that is not an integer gives.
inline constexpr const char* kStartHeightText = "30";
inline constexpr std::int32_t kHeightFallback = 20;
// Heights below this one draw no tile.
inline constexpr std::int32_t kSmallestDrawnHeight = 1;

struct CurrentStyle {
    std::string text;            // CP932, the text box as typed
    std::string height = kStartHeightText;  // the height box's text
    bool invert = false;
    ColorValue textColor = kStartTextColor;
    ColorValue fillColor = kWhite;
    ColorValue frameColor = kStartTextColor;
    int shape = 0;               // selected item of the shape box: a TileShape's index
    int vAlign = 3;              // a TilePosition's index

    // Tile `index` as the editing controls would have made it: its text, its height as stored,
    // its colours as the renderer reads them (the integer error for a damaged entry), its shape
    // and position with the renderer's fallbacks. Raises the list index error for a missing entry.
    static CurrentStyle ofTile(const TileDocument& document, int index);

    // The height box read with the integer text rule, kHeightFallback when it is not an integer.
    std::int32_t heightValue() const;
    // The eight list entries of a tile made from this style.
    TileValues tileValues() const;
    // "■" or "□", the text, " (", the height, ")", in CP932.
    std::string rowText() const;
};

} // namespace pelvoran
