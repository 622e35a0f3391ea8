// The tile list (tileList): rows of 16 pixels drawn from the attribute lists, a selection marker
// (a block in the highlight colour between the "反" mark and the text, so that the rows keep their
// own colours), a dotted focus frame on the focused row while the list has the focus, and the
// keyboard search by first character on the display entries. Several rows can be selected
// (Shift and Ctrl with the mouse and the keys); dragging moves every selected row.
#pragma once

#include "document/tile_document.h"

#include <QListView>
#include <functional>
#include <string>
#include <vector>

namespace pelvoran {

class TileListModel;

// Where a selected row's marker stands, in viewport pixels from the row's left edge.
inline constexpr int kSelectionMarkerLeft = 21;
inline constexpr int kSelectionMarkerWidth = 9;

class TileListView final : public QListView {
    Q_OBJECT
public:
    // `reportDrawError` gets the error report's text for a row that cannot be drawn, whatever
    // the drawing threw; it is called once for a document (until the model is reset), not on
    // every repaint.
    TileListView(const TileDocument& document, TileListModel& model,
                 std::function<void(const std::string&)> reportDrawError, QWidget* parent = nullptr);

    // The first selected row, -1 when none is.
    int selectedRow() const;
    // Every selected row, ascending.
    std::vector<int> selectedRows() const;
    // The row that one-tile commands act on: the current row when it is selected, else the
    // first selected row; -1 when none is selected.
    int currentRow() const;
    // Selects `row` alone and makes it current.
    void selectRow(int row);
    // Selects exactly `rows` (ascending), `current` (one of them, or -1 for the first) current.
    void selectRows(const std::vector<int>& rows, int current = -1);
    void clearSelectedRow();

    // A typed character selects the next row whose entry text begins with it, ignoring case.
    void keyboardSearch(const QString& search) override;

    // The index that row `from` takes when it is dropped at `position` (viewport coordinates):
    // above a row's middle it goes before that row, below it after; below the last row, last.
    int moveTargetAt(QPoint position, int from) const;
    // The same for the selected rows dropped together: the index the first of them takes in
    // the list without them.
    int blockTargetAt(QPoint position, const std::vector<int>& rows) const;
    // Moves `rows` (ascending) into the gap before row `gap` (the row count: after the last) as a
    // drag within the list does: a move is requested unless they stand there already.
    void moveRowsToGap(const std::vector<int>& rows, int gap);

Q_SIGNALS:
    // A row was dragged to another place in the list.
    void rowMoveRequested(int from, int to);
    // Several selected rows were dragged: they go together to `target` (blockTargetAt).
    void rowsMoveRequested(const std::vector<int>& rows, int target);

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace pelvoran
