/*
 * Builds the preview's widgets at fixed places and leaves owning them to Qt's parent chain: the
 * client holds the panel and the box, the panel holds the area. The pointers kept here are
 * therefore good only while the client lives. After construction the widths come from an event
 * filter on the client, not from a Qt layout. The constructor runs first, then addBusyIndicator,
 * then nameForReaders, which uses widgets from both.
 */
#include "ui/preview_pane.h"

#include "ui/bevel_panel.h"
#include "ui/control_makers.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/window_accessible.h"
#include "ui/window_layout.h"

#include <QEvent>
#include <QLabel>

namespace pelvoran {
namespace {

// Keeps the preview panel at its left and top and its distance from the right edge of the
// client area, the preview area filling it inside its bevel.
class RightEdgeFollower final : public QObject {
public:
    // The client as parent deletes the filter with the widget it watches; panel and area are only
    // borrowed.
    RightEdgeFollower(QWidget* client, QWidget* panel, QWidget* area) : QObject(client), panel_(panel), area_(area) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* client = static_cast<QWidget*>(watched);
            const QRect panel = window_layout::previewPanel;
            const QRect area = window_layout::previewArea;
            // The designed space beside the panel stays constant: with a 640 wide design and a 600
            // wide panel, a client of 800 gives 760, and one below 40 gives 0.
            const int width = std::max(client->width() - (window_layout::clientSize.width() - panel.width()), 0);
            panel_->setGeometry(panel.left(), panel.top(), width, panel.height());
            // Relative to the panel, whose bevel margins are subtracted again.
            area_->setGeometry(area.left(), area.top(), std::max(width - (panel.width() - area.width()), 0),
                               area.height());
        }
        // The client still has to handle its own resize.
        return false;
    }

private:
    QWidget* panel_;
    QWidget* area_;
};

} // namespace

PreviewPane::PreviewPane(QWidget& client)
{
    namespace at = window_layout;
    panel_ = new BevelPanel(&client);
    panel_->setGeometry(at::previewPanel);
    area_ = new PreviewArea(panel_);
    area_->setGeometry(at::previewArea);
    panel_->setObjectName(QStringLiteral("Panel1"));
    area_->setObjectName(QStringLiteral("PaintBox1"));
    client.installEventFilter(new RightEdgeFollower(&client, panel_, area_));
}

void PreviewPane::addBusyIndicator(QWidget& client)
{
    namespace at = window_layout;
    // The busy indicator: the box, and on top of it the hidden label.
    busyIndicator_ = new ShapeWidget(&client);
    busyIndicator_->setGeometry(at::busyIndicator);
    busyIndicator_->setBrushColor(kWhite);
    busyIndicator_->setPenColor(kBlack);
    busyIndicator_->setPenWidth(1);
    busyLabel_ = label(&client, at::busyLabel, QStringLiteral("処理中です"));
    busyLabel_->setFont(pixelFont(16));
    // Without this the label would not paint the red Window colour set below.
    busyLabel_->setAutoFillBackground(true);
    QPalette busyPalette = busyLabel_->palette();
    busyPalette.setColor(QPalette::Window, qColorOf(kRed));
    busyPalette.setColor(QPalette::WindowText, qColorOf(kWhite));
    busyLabel_->setPalette(busyPalette);
    busyLabel_->raise();
    busyLabel_->setVisible(false);
    busyIndicator_->setObjectName(QStringLiteral("Shape6"));
    busyLabel_->setObjectName(QStringLiteral("Label12"));
}

void PreviewPane::nameForReaders()
{
    area_->setAccessibleName(QStringLiteral("プレビュー"));
    markDecorative(busyIndicator_);
    markTransparent(panel_);
}

} // namespace pelvoran
