#include "ui/view_follows_edits.h"

#include "render/strip_renderer.h"
#include "ui/preview_area.h"
#include "ui/tile_list_view.h"

#include <algorithm>
#include <cmath>

namespace pelvoran {
namespace {

// The strip columns [left, right) of tile `row` in the last render; the last tile's run on to
// the strip's end, so that the margin after it shows too. Nothing when the render has no such
// tile (it failed before drawing it).
bool stripColumnsOf(int row, const PreviewArea& preview, const StripRenderer& renderer, int& left, int& right)
{
    const StripDrawing& drawing = renderer.lastDrawing();
    if (row < 0 || row >= static_cast<int>(drawing.tiles.size()))
        return false;
    const TileDrawing& tile = drawing.tiles[static_cast<std::size_t>(row)];
    const double k = renderer.lastFactor();
    left = static_cast<int>(std::floor(std::max(0, tile.left) / k));
    right = static_cast<int>(std::ceil(std::max(tile.left, tile.right) / k));
    if (row + 1 == static_cast<int>(drawing.tiles.size()))
        right = std::max(right, preview.stripWidth());
    right = std::min(right, preview.stripWidth());
    return left < right;
}

} // namespace

void showChangedTiles(int first, int count, TileListView& list, PreviewArea& preview, const StripRenderer& renderer)
{
    const int rows = list.model()->rowCount();
    if (count <= 0 || first < 0 || first >= rows)
        return;
    const int last = std::min(first + count, rows) - 1;
    const int current = list.currentRow();
    const int shown = current >= first && current <= last ? current : first;

    // The run's end first, then the tile shown: it stays in view whatever the run's length.
    list.scrollTo(list.model()->index(last, 0));
    list.scrollTo(list.model()->index(shown, 0));
    int left = 0, right = 0;
    if (stripColumnsOf(last, preview, renderer, left, right))
        preview.ensureStripColumnVisible(right - 1);
    // A tile wider than the view shows its end, where Add put the new text.
    if (stripColumnsOf(shown, preview, renderer, left, right)) {
        preview.ensureStripColumnVisible(left);
        preview.ensureStripColumnVisible(right - 1);
    }
}

} // namespace pelvoran
