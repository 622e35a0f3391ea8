// The rows of the tile list: one per display list entry, the entry text as the display role
// (the keyboard search reads it). The rows the view knows are announced by the window just
// before it changes the document, so that a repaint in the middle of a command (the render's
// busy indicator) only asks for rows the document has.
#pragma once

#include "document/tile_document.h"

#include <QAbstractListModel>
#include <vector>

namespace pelvoran {

class TileListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TileListModel(const TileDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Announcements, each made right before the document changes that way.
    void aboutToAppend();
    void aboutToInsert(int row);
    void aboutToRemove(int row);
    void aboutToClear();
    // Row `from` is about to stand at index `to`; the view's selection moves with it.
    void aboutToMove(int from, int to);
    // Rows `rows` (ascending) are about to go, and `count` rows to come in before row `at`.
    void aboutToRemoveRows(const std::vector<int>& rows);
    void aboutToInsertRows(int at, int count);
    // The `before` rows from `first` are about to become `after` rows: the rows both have
    // are repainted, the rest come or go. Nothing else of the list is touched.
    void aboutToReplaceRows(int first, int before, int after);
    // Rows are dragged within the list only; the drop is the view's (TileListView::dropEvent).
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // After the document was replaced as a whole (a loaded project).
    void documentReplaced();

private:
    const TileDocument& document_;
    int rows_ = 0;
};

} // namespace pelvoran
