/*
 * Builds the three controls under the client widget in one step and leaves accessibility to a
 * second call, so a panel that was only constructed has no accessible names yet.
 */
#include "ui/tile_list_panel.h"

#include "ui/control_makers.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_accessible.h"
#include "ui/window_layout.h"

#include <QLabel>

namespace pelvoran {

TileListPanel::TileListPanel(QWidget& client, const TileDocument& document,
                             std::function<void(const std::string&)> reportRowError)
{
    namespace at = window_layout;
    heading_ = heading(&client, at::tileListHeading, QStringLiteral("文字一覧"), kBlack);
    rule_ = rule(&client, at::tileListRule, colorOf(128, 128, 128));
    // The model must exist before the next line, since the view's constructor takes it by
    // reference.
    model_ = std::make_unique<TileListModel>(document);
    list_ = new TileListView(document, *model_, std::move(reportRowError), &client);
    list_->setGeometry(at::tileList);
    list_->setFont(pixelFont(16));
    heading_->setObjectName(QStringLiteral("Label10"));
    rule_->setObjectName(QStringLiteral("Shape5"));
    list_->setObjectName(QStringLiteral("ListBox1"));
}

// Defined here because the header only forward-declares TileListModel, and the unique_ptr needs
// the complete type to delete it.
TileListPanel::~TileListPanel() = default;

void TileListPanel::nameForReaders()
{
    heading_->setBuddy(list_);
    list_->setAccessibleName(QStringLiteral("文字一覧"));
    markDecorative(rule_);
}

} // namespace pelvoran
