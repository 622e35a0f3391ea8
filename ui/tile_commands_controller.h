// The commands on one tile or a run of tiles: add, insert, delete, replace, move (by the menu,
// the keys or a drag in the list), load a tile into the editing controls, and undo and redo.
// Owns nothing but its slots: the tiles are the document's, the steps the edit history's. It
// changes the document, the tile list's rows and selection and the editing controls, and only
// through the window's context.
#pragma once

#include "document/current_style.h"
#include "ui/window_context.h"

#include <QObject>
#include <optional>
#include <vector>

class QModelIndex;

namespace pelvoran {

class TileCommandsController final : public QObject {
    Q_OBJECT
public:
    // Return in the text and height boxes adds a tile; a double-click on a row loads it, and a
    // row dragged within the list moves.
    explicit TileCommandsController(WindowContext context);

    void addTile();
    void insertTile();  // before the selected row
    void deleteTile();  // the selected rows
    void loadSelectedTile();      // 選択した文字を編集に取り込む
    void replaceSelectedTile();   // 選択した文字を置き換え(&P)
    void moveSelectedTileUp();    // 上へ移動
    void moveSelectedTileDown();  // 下へ移動
    void moveTile(int from, int to, const QString& commandName);
    void undo();
    void redo();

private:
    // The style of the tile that Add, Insert and Replace store, with the settings taken from
    // the boxes and the text box emptied; nothing (after telling the user) when the text box
    // holds text that the project file cannot store.
    std::optional<CurrentStyle> takeStyleForNewTile();
    // The same for Insert and Replace, with the row they act on; nothing when it is -1.
    struct RowAndStyle {
        int row;
        CurrentStyle style;
    };
    std::optional<RowAndStyle> takeStyleForRow(int row);
    // After Add and Insert: the focus in the text box, its text selected.
    void returnToTextBox();
    void moveSelectedTile(int step);
    // A double-clicked row into the editing controls; a row dragged within the list.
    void loadTileAt(const QModelIndex& index);
    void dragTile(int from, int to);
    void dragTiles(const std::vector<int>& rows, int target);

    WindowContext c_;
};

} // namespace pelvoran
