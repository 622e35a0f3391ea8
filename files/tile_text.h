// Tiles as text, for the clipboard: one line per tile, its values as comma text (the form of
// the project file's lists) in the project file's list order. The plain form holds the eight
// attribute values, so that a text editor can take and give tiles; the program's own form adds
// the display entry, so that a tile pasted into another window is the same in all nine lists.
#pragma once

#include "document/tile_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

// Lines end with LF; the texts are CP932.
std::string tilesAsPlainText(const std::vector<TileEntries>& tiles);
std::string tilesAsOwnText(const std::vector<TileEntries>& tiles);

// The tiles a text holds, or nothing when it is not tiles. Lines may end with CR LF or LF;
// blank lines are skipped. Each line of the plain form has exactly eight values, and the
// height, the three colours, the shape and the vertical position are integers (the invert
// flag and the text are free, as in a project file). A tile from the plain form gets the
// display entry that Add makes: "■" (inverted) or "□", the text, " (", the height, ")".
std::optional<std::vector<TileEntries>> tilesOfPlainText(std::string_view cp932Text);
// The program's own form: nine values a line, taken as they are.
std::optional<std::vector<TileEntries>> tilesOfOwnText(std::string_view cp932Text);

} // namespace pelvoran
