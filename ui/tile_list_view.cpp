#include "ui/tile_list_view.h"

#include "commands/error_boundary.h"
#include "document/readable_color.h"
#include "render/raster_surface.h"
#include "ui/qt_color.h"
#include "ui/surface_image.h"
#include "ui/tile_list_model.h"
#include "ui/tile_row_drawing.h"

#include <QDropEvent>
#include <algorithm>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pelvoran {
namespace {

// The same number as the font height in tileListFont; a change to one needs the other.
constexpr int kRowHeight = 16;

class TileRowDelegate final : public QStyledItemDelegate {
public:
    TileRowDelegate(const TileDocument& document, std::function<void(const std::string&)> reportDrawError,
                    QListView& view)
        : QStyledItemDelegate(&view), document_(document), reportDrawError_(std::move(reportDrawError)), view_(view)
    {
    }

    // Runs on the model's reset signal, so a failing row in the next document is reported again.
    void documentReplaced() { reported_ = false; }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(view_.viewport()->width(), kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row is drawn in viewport coordinates from x 0, whatever the row's left edge.
        RasterSurface row;
        const std::optional<std::string> report = errorReportOf([&] {
            row.setSize(std::max(view_.viewport()->width(), option.rect.right() + 1), option.rect.height());
            row.setFont(tileListFont());
            drawTileRow(row, document_, index.row(), {0, 0, row.width(), row.height()});
        });
        if (report && !reported_) {
            reported_ = true;
            reportDrawError_(*report);
        }
        painter->drawImage(QPoint(0, option.rect.top()), surfaceImage(row));
        if (option.state & QStyle::State_Selected)
            drawSelectionMarker(*painter, option.rect);
        // Without the focus the selected row keeps its frame, so that the row that Insert,
        // Delete and the edit menu act on stays in sight.
        const bool selectedElsewhere = (option.state & QStyle::State_Selected) && !view_.hasFocus();
        if ((option.state & QStyle::State_HasFocus) || selectedElsewhere)
            drawFocusFrame(*painter, option.rect);
    }

private:
    // A block in the palette's highlight between the "反" mark and the text, outlined in black
    // or white against it: the row's own colours stay as they are, with or without the focus.
    void drawSelectionMarker(QPainter& painter, const QRect& rect) const
    {
        const QColor highlight = view_.palette().color(QPalette::Active, QPalette::Highlight);
        painter.save();
        painter.setPen(qColorOf(blackOrWhiteOn(colorValueOf(highlight))));
        painter.setBrush(highlight);
        painter.drawRect(QRect(kSelectionMarkerLeft, rect.top() + 2, kSelectionMarkerWidth, rect.height() - 4).adjusted(0, 0, -1, -1));
        painter.restore();
    }

    static void drawFocusFrame(QPainter& painter, const QRect& rect)
    {
        // The painter also serves the rows after this one; without save and restore they would be
        // drawn with the XOR mode.
        painter.save();
        // XOR with white inverts the pixels under the dots: red (255, 0, 0) turns to cyan (0, 255,
        // 255).
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so it is shrunk
        // by one to keep the frame inside the row.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }

    const TileDocument& document_;
    std::function<void(const std::string&)> reportDrawError_;
    QListView& view_;
    mutable bool reported_ = false;
};

} // namespace

TileListView::TileListView(const TileDocument& document, TileListModel& model,
                           std::function<void(const std::string&)> reportDrawError, QWidget* parent)
    : QListView(parent)
{
    setModel(&model);
    auto* delegate = new TileRowDelegate(document, std::move(reportDrawError), *this);
    setItemDelegate(delegate);
    // The view is the connection's context and the delegate's owner, so the captured pointer is
    // not called after the view is gone.
    connect(&model, &QAbstractItemModel::modelReset, this, [delegate] { delegate->documentReplaced(); });
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A row dragged within the list moves its tile; the window makes the move.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

namespace {

// The gap a row dropped at `position` goes into: before row `gap`.
int gapAt(const QListView& view, QPoint position)
{
    // With 16-pixel rows scrolled to the top, row 1 covers y 16 to 31 and its centre is 23: y 20
    // gives gap 1, y 24 gives gap 2. A point on no row gives 0 above the first row and the end of
    // the list otherwise.
    const int rows = view.model()->rowCount();
    const QModelIndex at = view.indexAt(position);
    if (at.isValid())
        return position.y() < view.visualRect(at).center().y() ? at.row() : at.row() + 1;
    if (rows > 0 && position.y() < view.visualRect(view.model()->index(0, 0)).top())
        return 0;
    return rows;
}

// The index that row `from` takes in the gap, and the index the first of `rows` takes there in
// the list without them.
int moveTarget(int gap, int from) { return gap > from ? gap - 1 : gap; }

int blockTarget(int gap, const std::vector<int>& rows)
{
    return gap - static_cast<int>(std::count_if(rows.begin(), rows.end(), [gap](int row) { return row < gap; }));
}

} // namespace

int TileListView::moveTargetAt(QPoint position, int from) const { return moveTarget(gapAt(*this, position), from); }

int TileListView::blockTargetAt(QPoint position, const std::vector<int>& rows) const
{
    return blockTarget(gapAt(*this, position), rows);
}

void TileListView::moveRowsToGap(const std::vector<int>& rows, int gap)
{
    if (rows.empty() || gap < 0 || gap > model()->rowCount())
        return;
    if (rows.size() == 1) {
        const int to = moveTarget(gap, rows.front());
        if (to != rows.front())
            Q_EMIT rowMoveRequested(rows.front(), to);
        return;
    }
    const int target = blockTarget(gap, rows);
    // Dropped where they already stand together: nothing moves.
    if (!(rows.back() - rows.front() + 1 == static_cast<int>(rows.size()) && target == rows.front()))
        Q_EMIT rowsMoveRequested(rows, target);
}

void TileListView::dropEvent(QDropEvent* event)
{
    const std::vector<int> rows = selectedRows();
    if (event->source() != this || rows.empty()) {
        event->ignore();
        return;
    }
    // The model is not asked to drop anything: the window moves the tiles in all nine lists.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setState(NoState);
    viewport()->update();
    moveRowsToGap(rows, gapAt(*this, event->position().toPoint()));
}

int TileListView::selectedRow() const
{
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> TileListView::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    // Ranges come in the order of selecting and may overlap; unique drops only adjacent equals, so
    // the sort has to come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int TileListView::currentRow() const
{
    const QModelIndex current = currentIndex();
    // A Ctrl+click that deselects a row leaves it current, so being current is not enough.
    if (current.isValid() && selectionModel()->isSelected(current))
        return current.row();
    return selectedRow();
}

void TileListView::selectRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TileListView::selectRows(const std::vector<int>& rows, int current)
{
    QItemSelection selection;
    const int count = model()->rowCount();
    // Rows 1, 2, 3, 7 become the ranges 1 to 3 and 7 to 7. A run that reaches outside the model is
    // left out whole.
    for (std::size_t i = 0; i < rows.size();) {
        // One range per run of adjacent rows.
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        if (rows[i] >= 0 && rows[end - 1] < count)
            selection.select(model()->index(rows[i], 0), model()->index(rows[end - 1], 0));
        i = end;
    }
    if (current == -1 && !rows.empty())
        current = rows.front();
    const QModelIndex currentIndex = current >= 0 && current < count ? model()->index(current, 0) : QModelIndex();
    // The current row is set without touching the selection, which the next call then replaces in
    // one step.
    selectionModel()->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TileListView::clearSelectedRow()
{
    // Clearing the selection leaves the current index in place, so that is reset separately.
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TileListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // A character outside the basic plane takes two UTF-16 units, and half of one would match
    // nothing useful.
    const QString typed = search.left(search.at(0).isHighSurrogate() ? 2 : 1);
    const int rows = model()->rowCount();
    // The search starts after the current row, at the top when none is selected.
    const int start = currentRow() + 1;
    for (int step = 0; step < rows; ++step) {
        // The modulo wraps the search: with 5 rows and row 3 current it visits 4, 0, 1, 2, 3, so
        // the current row is tried last. An empty list never reaches the division.
        const QModelIndex candidate = model()->index((start + step) % rows, 0);
        if (candidate.data().toString().startsWith(typed, Qt::CaseInsensitive)) {
            selectRow(candidate.row());
            return;
        }
    }
}

} // namespace pelvoran
