// After a step that placed or changed tiles (Add, Insert, Paste, Duplicate, a move, and every
// undo and redo), the tile list and the preview both bring those tiles into view, scrolling as
// little as they can. One place for every command: the window calls it with the step's
// changed rows once the step is done and drawn.
#pragma once

namespace pelvoran {

class PreviewArea;
class StripRenderer;
class TileListView;

// `first` and `count`: the rows the step left changed (none after a removal: nothing moves).
// The tile shown first is the list's current row when it is one of them, else the first; the
// others follow as far as the view holds them.
void showChangedTiles(int first, int count, TileListView& list, PreviewArea& preview, const StripRenderer& renderer);

} // namespace pelvoran
