// The commands over several tiles: the tile clipboard (cut, copy, paste, duplicate), a phrase
// split into tiles of the next tile's style (added, or inserted before the selected row), and
// a tile's style copied and pasted onto the selected tiles and into the editing controls.
// Owns the copied style. It changes the document, the tile list's rows and selection, the
// editing controls' text box and the clipboard, and only through the window's context.
#pragma once

#include "document/current_style.h"
#include "ui/window_context.h"

#include <optional>
#include <string>
#include <vector>

namespace pelvoran {

struct TileEntries;

class TileClipboardController final {
public:
    explicit TileClipboardController(WindowContext context);

    void copyTiles();       // 文字をコピー: the selected rows to the clipboard
    void cutTiles();        // 文字を切り取り
    void pasteTiles();      // 文字を貼り付け: before the current row, at the end when none is
    void duplicateTiles();  // 文字を複製: right after the selection
    void addPhrase();       // 文字列を分けて追加
    void insertPhrase();    // 文字列を分けて挿入, before the selected row
    void copyStyle();       // 書式のコピー: the selected tile's style
    void pasteStyle();      // 書式の貼り付け: onto the selected tiles and the controls

    bool hasCopiedStyle() const { return copiedStyle_.has_value(); }

private:
    // Inserts `tiles` before row `at` as one step named `name`, and selects them.
    void insertTilesAsStep(const QString& name, int at, const std::vector<TileEntries>& tiles);
    // The rows that a command over several tiles acts on, in ascending order.
    std::vector<int> selectedTileRows() const;
    // The text box split into tile texts with the style of the next tile, the settings taken
    // from the boxes and the text box emptied; nothing when it holds no character, or (after
    // telling the user) one that CP932 cannot hold.
    struct PhraseAndStyle {
        std::vector<std::string> tileTexts;
        CurrentStyle style;
    };
    std::optional<PhraseAndStyle> takePhraseForNewTiles();

    WindowContext c_;
    // What 書式のコピー took, for 書式の貼り付け.
    std::optional<CurrentStyle> copiedStyle_;
};

} // namespace pelvoran
