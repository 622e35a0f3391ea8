// Commands over several tiles at once, each one step that renders, repaints and sets Modified
// as Add does: a phrase's characters added or inserted as tiles of one style, and a style
// given to several tiles.
#pragma once

#include "commands/workspace.h"

#include <string>
#include <vector>

namespace pelvoran {

// 文字列を分けて追加: appends one tile per text, each made from `style` with that text.
// Does nothing when there is no text.
void addPhraseTiles(Workspace& ws, const CurrentStyle& style, const std::vector<std::string>& tileTexts,
                    PreviewSteps& preview);

// 文字列を分けて挿入: the same tiles, in their order, before tile `selected`, which moves on
// past them. Does nothing when `selected` is -1 or there is no text.
void insertPhraseTiles(Workspace& ws, int selected, const CurrentStyle& style,
                       const std::vector<std::string>& tileTexts, PreviewSteps& preview);

// 書式の貼り付け: every tile of `rows` takes the height, invert flag, colours, shape and
// vertical position of `style` and keeps its own text. Does nothing when `rows` is empty; a
// row that is no tile is the list index error, and then no tile changes.
void pasteStyleOnTiles(Workspace& ws, const std::vector<int>& rows, const CurrentStyle& style, PreviewSteps& preview);

} // namespace pelvoran
