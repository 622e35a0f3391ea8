#include "ui/tile_list_view.h"

#include "document/system_error.h"
#include "render/raster_surface.h"
#include "ui/surface_image.h"
#include "ui/tile_list_model.h"
#include "ui/tile_row_drawing.h"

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
        row.setSize(std::max(view_.viewport()->width(), option.rect.right() + 1), option.rect.height());
        row.setFont(tileListFont());
        try {
            ListBox1DrawItem(row, document_, index.row(), {0, 0, row.width(), row.height()});
        } catch (const SystemError& e) {
            if (!reported_) {
                reported_ = true;
                reportDrawError_(e.what());
            }
        }
        painter->drawImage(QPoint(0, option.rect.top()), surfaceImage(row));
        if (option.state & QStyle::State_HasFocus)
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
