#include "ui/tile_list_view.h"

#include "commands/error_boundary.h"
#include "render/raster_surface.h"
#include "ui/surface_image.h"
#include "ui/tile_list_model.h"
#include "ui/tile_row_drawing.h"

#include <QDropEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pelvoran {
namespace {

constexpr int kRowHeight = 16;

class TileRowDelegate final : public QStyledItemDelegate {
public:
    TileRowDelegate(const TileDocument& document, std::function<void(const std::string&)> reportDrawError,
                    QListView& view)
        : QStyledItemDelegate(&view), document_(document), reportDrawError_(std::move(reportDrawError)), view_(view)
    {
    }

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
        // Without the focus the selected row keeps its frame, so that the row that Insert,
        // Delete and the edit menu act on stays in sight.
        const bool selectedElsewhere = (option.state & QStyle::State_Selected) && !view_.hasFocus();
        if ((option.state & QStyle::State_HasFocus) || selectedElsewhere)
            drawFocusFrame(*painter, option.rect);
    }

private:
    static void drawFocusFrame(QPainter& painter, const QRect& rect)
    {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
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
    connect(&model, &QAbstractItemModel::modelReset, this, [delegate] { delegate->documentReplaced(); });
    setSelectionMode(QAbstractItemView::SingleSelection);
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

int TileListView::moveTargetAt(QPoint position, int from) const
{
    const int rows = model()->rowCount();
    const QModelIndex at = indexAt(position);
    // The gap the row is dropped into: before row `gap`.
    int gap = rows;
    if (at.isValid())
        gap = position.y() < visualRect(at).center().y() ? at.row() : at.row() + 1;
    else if (rows > 0 && position.y() < visualRect(model()->index(0, 0)).top())
        gap = 0;
    return gap > from ? gap - 1 : gap;
}

void TileListView::dropEvent(QDropEvent* event)
{
    const int from = selectedRow();
    if (event->source() != this || from == -1) {
        event->ignore();
        return;
    }
    const int to = moveTargetAt(event->position().toPoint(), from);
    // The model is not asked to drop anything: the window moves the tile in all nine lists.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setState(NoState);
    viewport()->update();
    if (to != from)
        Q_EMIT rowMoveRequested(from, to);
}

int TileListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TileListView::selectRow(int row) { setCurrentIndex(model()->index(row, 0)); }

void TileListView::clearSelectedRow()
{
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TileListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    const QString typed = search.left(search.at(0).isHighSurrogate() ? 2 : 1);
    const int rows = model()->rowCount();
    // The search starts after the selected row, at the top when none is selected.
    const int start = selectedRow() + 1;
    for (int step = 0; step < rows; ++step) {
        const QModelIndex candidate = model()->index((start + step) % rows, 0);
        if (candidate.data().toString().startsWith(typed, Qt::CaseInsensitive)) {
            setCurrentIndex(candidate);
            return;
        }
    }
}

} // namespace pelvoran
