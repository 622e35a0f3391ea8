/*
 * Shows the document's display texts as a flat list model and translates announced edits into Qt's
 * begin and end calls. The row count is the model's own: it is adjusted between each begin and
 * end, not read from the document, so views get a consistent count while the two differ.
 * Constructing the model and documentReplaced() take the count from the document.
 */
#include "ui/tile_list_model.h"

#include "ui/qt_color.h"
#include "ui/spoken_texts.h"

namespace pelvoran {

TileListModel::TileListModel(const TileDocument& document, QObject* parent)
    : QAbstractListModel(parent), document_(document), rows_(document.tileCount())
{
}

// Rows have no children, so a valid parent has none to count.
int TileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant TileListModel::data(const QModelIndex& index, int role) const
{
    // Checked against the document, not rows_, so a row already announced but not yet stored gives
    // an empty value.
    if (!index.isValid() || index.row() >= document_.displayList.count())
        return {};
    // What a screen reader says: the tile itself, the same whether Add or Open made the row.
    if (role == Qt::AccessibleTextRole)
        return spokenTile(document_, index.row());
    if (role != Qt::DisplayRole)
        return {};
    return qStringOfCp932(document_.displayList.at(index.row()));
}

void TileListModel::aboutToAppend()
{
    beginInsertRows(QModelIndex(), rows_, rows_);
    ++rows_;
    endInsertRows();
}

void TileListModel::aboutToInsert(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
}

void TileListModel::aboutToRemove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    --rows_;
    endRemoveRows();
}

void TileListModel::aboutToClear()
{
    // A reset also works for an empty list, where a removal would have no valid range.
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

// Moving row 1 to 3 passes 4 as the destination, and moving 3 to 1 passes 1. When both are equal,
// beginMoveRows refuses, and endMoveRows must not follow.
void TileListModel::aboutToMove(int from, int to)
{
    // beginMoveRows names the row before which the moved row lands, counted before the move.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return;
    endMoveRows();
}

// The rows must be ascending and without duplicates. For 1, 2, 5 the first pass removes row 5 and
// the second removes 1 to 2 together.
void TileListModel::aboutToRemoveRows(const std::vector<int>& rows)
{
    // Runs of adjacent rows, from the last, so that the rows before each run keep their index.
    for (std::size_t end = rows.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && rows[start - 1] + 1 == rows[start])
            --start;
        beginRemoveRows(QModelIndex(), rows[start], rows[end - 1]);
        rows_ -= static_cast<int>(end - start);
        endRemoveRows();
        end = start;
    }
}

void TileListModel::aboutToInsertRows(int at, int count)
{
    // A count of 0 would put the last row before the first, which beginInsertRows does not accept.
    if (count <= 0)
        return;
    beginInsertRows(QModelIndex(), at, at + count - 1);
    rows_ += count;
    endInsertRows();
}

void TileListModel::aboutToReplaceRows(int first, int before, int after)
{
    // Rows present both before and after are reported as changed, and the difference as removed or
    // inserted. With first 2, before 3 and after 5, rows 2 to 4 change and 5 to 6 are inserted;
    // with before 5 and after 3, rows 5 to 6 are removed.
    const int common = std::min(before, after);
    if (common > 0)
        Q_EMIT dataChanged(index(first, 0), index(first + common - 1, 0));
    if (before > common) {
        beginRemoveRows(QModelIndex(), first + common, first + before - 1);
        rows_ -= before - common;
        endRemoveRows();
    } else {
        aboutToInsertRows(first + common, after - common);
    }
}

Qt::ItemFlags TileListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space outside the rows. Drops are enabled there and not on
    // a row, so dragged tiles land between rows instead of onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

void TileListModel::documentReplaced()
{
    beginResetModel();
    // Reads the new count, so the document must already hold its new content when this is called.
    rows_ = document_.tileCount();
    endResetModel();
}

} // namespace pelvoran
