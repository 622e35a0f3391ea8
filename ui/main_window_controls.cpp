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
#include "ui/view_controller.h"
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
    tiles_ = std::make_unique<TileListPanel>(*client, workspace.document,
                                             [this](const std::string& message) { reportRowDrawError(message); });

    // 文字設定
    editor_ = std::make_unique<TileEditorPanel>(*client);

    // 文字操作
    editor_->addOperations(*client);

    // 全般設定
    general_ = std::make_unique<GeneralSettingsPanel>(*client);

    previewPane_->addBusyIndicator(*client);
}

void MainWindow::buildMenu()
{
    commands_ = new WindowCommands(*this, *menuBar(), *editor_->textBox(), *tiles_->tileList());
    exitSeparator_ = commands_->separatorBefore(CommandId::Exit);
    buildRecentFilesMenu();
    // The items' enabled states show when the menu opens.
    connect(menu(CommandMenu::Edit), &QMenu::aboutToShow, this, &MainWindow::updateEditActions);
    view_ = new ViewController(*previewPane_->previewArea(),
                               {command(CommandId::Zoom100), command(CommandId::Zoom200), command(CommandId::Zoom300)},
                               command(CommandId::ZoomFit), this);
}

QAction* MainWindow::command(CommandId id) const { return commands_->action(id); }

QMenu* MainWindow::menu(CommandMenu which) const { return commands_->menu(which); }

QMenu* MainWindow::imageMenu() const { return commands_->imageMenu(); }

void MainWindow::setTabOrder()
{
    // The radio buttons stand for one stop: Tab enters them at the chosen one (see the
    // radio focus policy in the constructor).
    const QList<QWidget*> order = {editor_->textBox(),       editor_->heightBox(),        editor_->addButton(),    editor_->fillColorButton(), editor_->textColorButton(),
                                   tiles_->tileList(),      editor_->invertBox(),        general_->fontButton(),   general_->marginBox(),       general_->frameWidthBox(),
                                   general_->refreshButton(), editor_->deleteButton(),     editor_->insertButton(), editor_->frameColorButton(), editor_->shapeBox(),
                                   general_->cornerPercentBox(), editor_->topButton(),     editor_->middleButton(), editor_->bottomButton(),    general_->scalePercentBox(),
                                   general_->backgroundColorButton()};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

} // namespace pelvoran
