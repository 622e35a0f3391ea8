#include "ui/preview_picking.h"

#include "render/strip_renderer.h"
#include "ui/preview_area.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace pelvoran {
namespace {

// The insertion mark's width in viewport pixels: black in the middle, white at either side.
constexpr int kMarkWidth = 4;

// Whether work pixel (x, y) lies inside the tile's shape (its outline box; right and bottom
// exclusive).
bool shapeHolds(const TileDrawing& tile, int x, int y)
{
    if (x < tile.left || x >= tile.right || y < tile.top || y >= tile.bottom)
        return false;
    // Distances from the pixel's centre, in units of the ellipse's radii.
    auto insideEllipse = [](double px, double py, double cx, double cy, double rx, double ry) {
        // A shape without extent holds no pixel, and the divisions below need radii above zero.
        if (rx <= 0 || ry <= 0)
            return false;
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        // For a circle in the box 0..10, pixel (5, 0) gives 0.01 + 0.81 = 0.82 and is inside;
        // pixel (0, 0) gives 0.81 + 0.81 = 1.62 and is outside.
        return dx * dx + dy * dy <= 1.0;
    };
    const double px = x + 0.5, py = y + 0.5;
    switch (tile.shape) {
    case TileShape::Rectangle:
        return true;
    case TileShape::Circle:
    case TileShape::Ellipse:
        return insideEllipse(px, py, (tile.left + tile.right) / 2.0, (tile.top + tile.bottom) / 2.0,
                             (tile.right - tile.left) / 2.0, (tile.bottom - tile.top) / 2.0);
    case TileShape::RoundedRectangle: {
        // Only the four corners are cut: there the pixel must lie in the corner's ellipse.
        const double r = std::min(tile.corner / 2.0, std::min(tile.right - tile.left, tile.bottom - tile.top) / 2.0);
        // Clamping moves the centre to the nearest point of the box shrunk by r. In a 100 x 40
        // tile at the origin with corner 20, r is 10: pixel (2, 20) keeps its y and is inside,
        // while pixel (0, 0) moves to (10, 10) on both axes and needs the ellipse test. Limiting r
        // to half the shorter side keeps the clamp bounds in order.
        const double cx = std::clamp(px, tile.left + r, tile.right - r);
        const double cy = std::clamp(py, tile.top + r, tile.bottom - r);
        return (cx == px || cy == py) || insideEllipse(px, py, cx, cy, r, r);
    }
    }
    return false;
}

// Draws the outline of the selected tiles, a dashed line in black over white, and the insertion
// mark of a drag, black with white edges: both seen on any colour.
class OutlineLayer final : public QWidget {
public:
    OutlineLayer(QWidget* viewport, std::function<std::vector<QRect>()> boxes, std::function<QRect()> mark)
        : QWidget(viewport), boxes_(std::move(boxes)), mark_(std::move(mark))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const std::vector<QRect> boxes = boxes_();
        const QRect mark = mark_();
        if (boxes.empty() && mark.isEmpty())
            return;
        QPainter painter(this);
        if (!mark.isEmpty()) {
            painter.fillRect(mark, Qt::white);
            painter.fillRect(mark.adjusted(1, 0, -1, 0), Qt::black);
        }
        QPen white(Qt::white, 1);
        QPen dashes(Qt::black, 1, Qt::DashLine);
        painter.setBrush(Qt::NoBrush);
        for (const QRect& box : boxes) {
            const QRect line = box.adjusted(0, 0, -1, -1);
            painter.setPen(white);
            painter.drawRect(line);
            painter.setPen(dashes);
            painter.drawRect(line);
        }
    }

private:
    std::function<std::vector<QRect>()> boxes_;
    std::function<QRect()> mark_;
};

} // namespace

PreviewPicking::PreviewPicking(PreviewArea& area, const StripRenderer& renderer, Hooks hooks)
    : QObject(&area), area_(area), viewport_(area.viewport()), renderer_(renderer), hooks_(std::move(hooks))
{
    QWidget* viewport = area.viewport();
    outline_ = new OutlineLayer(viewport, [this] {
        std::vector<QRect> boxes;
        for (int row : hooks_.selectedRows()) {
            const QRect box = boxOf(row);
            if (!box.isEmpty())
                boxes.push_back(box);
        }
        return boxes;
    }, [this] { return dragging_ ? markOf(gap_) : QRect(); });
    outline_->setGeometry(viewport->rect());
    outline_->show();
    viewport->installEventFilter(this);
    // Esc, which the area gets with the focus, ends a drag without a move.
    area.installEventFilter(this);
    viewport->setMouseTracking(false);
}

int PreviewPicking::tileAt(QPoint point) const
{
    const StripDrawing& drawing = renderer_.lastDrawing();
    // Viewport pixels per result pixel: the screen's ratio, and the zoom that repeats each pixel.
    const qreal scale = area_.zoom() / area_.viewport()->devicePixelRatioF();
    const int k = renderer_.lastFactor();
    // The result pixel under the point, and the centre of the work pixels it was reduced from.
    const int resultX = qFloor(point.x() / scale) + area_.scrollX();
    const int resultY = qFloor(point.y() / scale) + area_.scrollY();
    if (resultX < 0 || resultY < 0 || resultX >= drawing.width / k || resultY >= drawing.height / k)
        return -1;
    const int x = resultX * k + k / 2, y = resultY * k + k / 2;
    for (int i = static_cast<int>(drawing.tiles.size()) - 1; i >= 0; --i) {
        if (shapeHolds(drawing.tiles[static_cast<std::size_t>(i)], x, y))
            return i;
    }
    return -1;
}

QRect PreviewPicking::boxOf(int row) const
{
    const StripDrawing& drawing = renderer_.lastDrawing();
    if (row < 0 || row >= static_cast<int>(drawing.tiles.size()))
        return {};
    const TileDrawing& tile = drawing.tiles[static_cast<std::size_t>(row)];
    const qreal scale = area_.zoom() / area_.viewport()->devicePixelRatioF();
    const double k = renderer_.lastFactor();
    auto toView = [scale](double resultPixel, int scroll) { return (resultPixel - scroll) * scale; };
    const double left = toView(std::floor(tile.left / k), area_.scrollX());
    const double top = toView(std::floor(tile.top / k), area_.scrollY());
    const double right = toView(std::ceil(tile.right / k), area_.scrollX());
    const double bottom = toView(std::ceil(tile.bottom / k), area_.scrollY());
    return QRect(QPoint(qFloor(left), qFloor(top)), QPoint(qCeil(right) - 1, qCeil(bottom) - 1));
}

void PreviewPicking::outlineChanged() { outline_->update(); }

int PreviewPicking::gapAt(int x) const
{
    const int tiles = static_cast<int>(renderer_.lastDrawing().tiles.size());
    for (int row = 0; row < tiles; ++row) {
        const QRect box = boxOf(row);
        if (x < box.left() + box.width() / 2)
            return row;
    }
    return tiles;
}

QRect PreviewPicking::markOf(int gap) const
{
    const int tiles = static_cast<int>(renderer_.lastDrawing().tiles.size());
    if (tiles == 0 || gap < 0 || gap > tiles)
        return {};
    // At the left edge of the tile after the gap; after the last tile, at its right edge.
    const int x = gap < tiles ? boxOf(gap).left() : boxOf(tiles - 1).right() + 1;
    return QRect(x - kMarkWidth / 2, 0, kMarkWidth, viewport_->height());
}

bool PreviewPicking::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_)
        return dragCancelled(*event);
    switch (event->type()) {
    case QEvent::Resize:
        outline_->setGeometry(viewport_->rect());
        return false;
    case QEvent::MouseButtonPress:
        return pressed(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return moved(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick:
        return doubleClicked(static_cast<const QMouseEvent&>(*event));
    case QEvent::ToolTip:
        return tooltipAsked(static_cast<const QHelpEvent&>(*event));
    default:
        return false;
    }
}

bool PreviewPicking::dragCancelled(const QEvent& event)
{
    if (!dragging_ || event.type() != QEvent::KeyPress || static_cast<const QKeyEvent&>(event).key() != Qt::Key_Escape)
        return false;
    dragging_ = false;
    pressedRow_ = -1;
    pickOnRelease_ = false;
    outline_->update();
    return true;
}

bool PreviewPicking::pressed(const QMouseEvent& mouse)
{
    if (mouse.button() != Qt::LeftButton)
        return false;
    pressedAt_ = mouse.position().toPoint();
    pressedRow_ = tileAt(pressedAt_);
    dragging_ = false;
    // A plain press on a selected tile may start dragging the whole selection: it is picked
    // alone only when the button comes up without a drag.
    const std::vector<int> rows = hooks_.selectedRows();
    pickOnRelease_ = pressedRow_ != -1 && !(mouse.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                     && std::binary_search(rows.begin(), rows.end(), pressedRow_);
    if (!pickOnRelease_)
        hooks_.pick(pressedRow_, mouse.modifiers());
    return false;
}

bool PreviewPicking::moved(const QMouseEvent& mouse)
{
    if (!(mouse.buttons() & Qt::LeftButton) || pressedRow_ == -1)
        return false;
    const QPoint at = mouse.position().toPoint();
    if (!dragging_) {
        // A drag starts on a selected tile (a Ctrl+click may just have taken it out), once the
        // pointer has moved as far as the desktop asks.
        const std::vector<int> rows = hooks_.selectedRows();
        const bool selected = std::binary_search(rows.begin(), rows.end(), pressedRow_);
        if (!selected || (at - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return false;
        dragging_ = true;
    }
    gap_ = gapAt(at.x());
    outline_->update();
    return true;
}

bool PreviewPicking::released(const QMouseEvent& mouse)
{
    if (mouse.button() != Qt::LeftButton)
        return false;
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    if (!dragging_) {
        if (pickOnRelease_)
            hooks_.pick(pressed, mouse.modifiers());
        pickOnRelease_ = false;
        return false;
    }
    pickOnRelease_ = false;
    dragging_ = false;
    outline_->update();
    hooks_.moveToGap(hooks_.selectedRows(), gapAt(mouse.position().toPoint().x()));
    return true;
}

bool PreviewPicking::doubleClicked(const QMouseEvent& mouse)
{
    const int row = tileAt(mouse.position().toPoint());
    if (mouse.button() == Qt::LeftButton && row != -1)
        hooks_.load(row);
    return false;
}

bool PreviewPicking::tooltipAsked(const QHelpEvent& help)
{
    const int row = tileAt(help.pos());
    if (row == -1)
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), hooks_.describe(row), viewport_, boxOf(row));
    return true;
}

} // namespace pelvoran
