// The tile list (tileList): rows of 16 pixels drawn from the attribute lists, no selection
// highlight, a dotted focus frame on the focused row while the list has the focus, and the
// keyboard search by first character on the display entries.
#pragma once

#include "document/tile_document.h"

#include <QListView>
#include <functional>
#include <string>

namespace pelvoran {

class TileListModel;

class TileListView final : public QListView {
    Q_OBJECT
public:
    // `reportDrawError` gets the error report's text for a row that cannot be drawn, whatever
    // the drawing threw; it is called once for a document (until the model is reset), not on
    // every repaint.
    TileListView(const TileDocument& document, TileListModel& model,
                 std::function<void(const std::string&)> reportDrawError, QWidget* parent = nullptr);

    // The selected row, -1 when none is.
    int selectedRow() const;
    void selectRow(int row);
    void clearSelectedRow();

    // A typed character selects the next row whose entry text begins with it, ignoring case.
    void keyboardSearch(const QString& search) override;

    // The index that row `from` takes when it is dropped at `position` (viewport coordinates):
    // above a row's middle it goes before that row, below it after; below the last row, last.
    int moveTargetAt(QPoint position, int from) const;

Q_SIGNALS:
    // A row was dragged to another place in the list.
    void rowMoveRequested(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace pelvoran
