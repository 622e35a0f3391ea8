// The window's controls and menu: positions, sizes, captions, colours and fonts.
#include "ui/main_window.h"

#include "document/color_value.h"
#include "document/tile_shape.h"
#include "render/text/text_engine.h"
#include "ui/bevel_panel.h"
#include "ui/control_makers.h"
#include "ui/number_box.h"
#include "ui/preview_pane.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_commands.h"
#include "ui/window_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {

void MainWindow::buildControls(QWidget* client)
{
    namespace at = window_layout;
    client->setFont(pixelFont(12));
    client->setAutoFillBackground(true);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Button));
    client->setPalette(clientPalette);

    previewPane_ = std::make_unique<PreviewPane>(*client);

    // 文字一覧
    tileListHeading = heading(client, at::tileListHeading, QStringLiteral("文字一覧"), kBlack);
    tileListRule = rule(client, at::tileListRule, colorOf(128, 128, 128));
    tileListModel_ = std::make_unique<TileListModel>(workspace.document);
    tileList = new TileListView(
        workspace.document, *tileListModel_, [this](const std::string& message) { reportRowDrawError(message); },
        client);
    tileList->setGeometry(at::tileList);
    tileList->setFont(pixelFont(16));

    // 文字設定
    styleHeading = heading(client, at::styleHeading, QStringLiteral("文字設定"), colorOf(0, 0, 128));
    styleRule = rule(client, at::styleRule, colorOf(0, 0, 255));
    textLabel = label(client, at::textLabel, QStringLiteral("文字"));
    textBox = edit(client, at::textBox, QString(), true);
    heightLabel = label(client, at::heightLabel, QStringLiteral("高さ"));
    heightBox = edit(client, at::heightBox, QString::fromLatin1(kStartHeightText), false);
    colorLabel = label(client, at::colorLabel, QStringLiteral("色"));
    fillColorButton = button(client, at::fillColorButton, QStringLiteral("背景"));
    textColorButton = button(client, at::textColorButton, QStringLiteral("文字"));
    frameColorButton = button(client, at::frameColorButton, QStringLiteral("枠"));
    shapeLabel = label(client, at::shapeLabel, QStringLiteral("スタイル"));
    shapeBox = new QComboBox(client);
    shapeBox->setGeometry(at::shapeBox);
    for (const ShapeItem& item : kShapeItems)
        shapeBox->addItem(QString::fromUtf8(item.caption));
    shapeBox->setCurrentIndex(0);
    invertBox = new QCheckBox(QStringLiteral("色の反転"), client);
    invertBox->setGeometry(at::invertBox);
    frameColorLabel = label(client, at::frameColorLabel, QStringLiteral("枠の色"));
    styleSample = new ShapeWidget(client);
    styleSample->setGeometry(at::styleSample);
    styleSample->setPenWidth(3);
    vAlignLabel = label(client, at::vAlignLabel, QStringLiteral("垂直位置"));
    topButton = radio(client, at::topButton, QStringLiteral("上"));
    middleButton = radio(client, at::middleButton, QStringLiteral("中央"));
    bottomButton = radio(client, at::bottomButton, QStringLiteral("下"));
    bottomButton->setChecked(true);

    // 文字操作
    operationsHeading = heading(client, at::operationsHeading, QStringLiteral("文字操作"), colorOf(128, 0, 128));
    operationsRule = rule(client, at::operationsRule, colorOf(255, 0, 255));
    addButton = button(client, at::addButton, QStringLiteral("追加"));
    insertButton = button(client, at::insertButton, QStringLiteral("挿入"));
    deleteButton = button(client, at::deleteButton, QStringLiteral("削除"));

    // 全般設定
    general_ = std::make_unique<GeneralSettingsPanel>(*client);

    previewPane_->addBusyIndicator(*client);
}

void MainWindow::buildMenu()
{
    commands_ = new WindowCommands(*this, *menuBar(), *textBox, *tileList);
    fileMenu = commands_->menu(CommandMenu::File);
    editMenu = commands_->menu(CommandMenu::Edit);
    viewMenu = commands_->menu(CommandMenu::View);
    antialiasMenu = commands_->menu(CommandMenu::Antialias);
    imageMenu = commands_->imageMenu();
    exitSeparator_ = commands_->separatorBefore(CommandId::Exit);
    buildRecentFilesMenu();
    // The items' enabled states show when the menu opens.
    connect(editMenu, &QMenu::aboutToShow, this, &MainWindow::updateEditActions);
    connect(previewPane_->previewArea(), &PreviewArea::zoomStepRequested, this, &MainWindow::stepZoom);
}

QAction* MainWindow::command(CommandId id) const { return commands_->action(id); }

void MainWindow::setTabOrder()
{
    // The radio buttons stand for one stop: Tab enters them at the chosen one (see the
    // radio focus policy in the constructor).
    const QList<QWidget*> order = {textBox,       heightBox,        addButton,    fillColorButton, textColorButton,
                                   tileList,      invertBox,        general_->fontButton(),   general_->marginBox(),       general_->frameWidthBox(),
                                   general_->refreshButton(), deleteButton,     insertButton, frameColorButton, shapeBox,
                                   general_->cornerPercentBox(), topButton,     middleButton, bottomButton,    general_->scalePercentBox(),
                                   general_->backgroundColorButton()};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

} // namespace pelvoran
