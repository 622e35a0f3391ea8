// The window's parts as it builds them: the panels at their places, the menus from the
// command table, the tab order, the document's names and what a screen reader says, the
// status bar, and picking a tile in the preview.
//
// The document's names of the window's controls and choosers, beside the names the code gives
// them by role. Each control carries the document's name as its object name, so a test can find
// it with findChild; the menus and their items take theirs from the command table
// (command_table.cpp, window_commands.cpp).
//
// The choosers are no objects; the document calls them:
//   fillColorChooser ColorDialog1, textColorChooser ColorDialog2, frameColorChooser
//   ColorDialog3 (tile_editor_panel.h), backgroundColorChooser ColorDialog4
//   (general_settings_panel.h), projectSaveChooser SaveDialog1, projectOpenChooser OpenDialog1
//   (project_files_controller.h), the image export's chooser (image_export_controller.h)
//   SaveDialog2, the font chooser FontDialog1.
// And the handlers, each a controller's (command_table.cpp says whose): addTile Button1Click, insertTile Button7Click, deleteTile Button6Click,
//   chooseFillColor Button2Click, chooseTextColor Button3Click, chooseFrameColor Button8Click,
//   chooseBackgroundColor Button9Click, chooseFont Button4Click, refresh Button5Click,
//   newDocument New1Click, openProject Open1Click, saveProject Save1Click, exportImage
//   Save2Click, chooseNoAntialias N3Click, chooseAntialias2x2 N4px1Click, chooseAntialias4x4
//   N16px1Click, the MainWindow constructor FormCreate, mayClose FormCloseQuery, paintPreview
//   PaintBox1Paint, drawTileRow ListBox1DrawItem.
#include "ui/main_window.h"

#include "document/color_value.h"
#include "document/cp932.h"
#include "document/tile_rows.h"
#include "document/tile_shape.h"
#include "render/text/text_engine.h"
#include "ui/bevel_panel.h"
#include "ui/control_makers.h"
#include "ui/number_box.h"
#include "ui/preview_area.h"
#include "ui/preview_pane.h"
#include "ui/preview_picking.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/spoken_texts.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/view_controller.h"
#include "ui/window_accessible.h"
#include "ui/window_commands.h"
#include "ui/window_layout.h"
#include "ui/window_preview.h"
#include "ui/window_status_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>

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

void MainWindow::nameControls()
{
    exitSeparator_->setObjectName(QStringLiteral("N1"));
}

void MainWindow::nameControlsForReaders()
{
    // Each panel names its own controls; the colour buttons are named by their commands
    // (command_table.cpp).
    editor_->nameForReaders();
    tiles_->nameForReaders();
    previewPane_->nameForReaders();
    general_->nameForReaders();

    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::describePreview);
    editor_->describeStyleColors();
    describePreview();
}

void MainWindow::nameMenusForReaders()
{
    menuBar()->setAccessibleName(QStringLiteral("メニュー"));
    // A menu is named by its title without the mnemonic: "ファイル(&F)" is ファイル.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->accessibleName().isEmpty())
            menu->setAccessibleName(QString(menu->title()).remove(mnemonic));
    }
}

void MainWindow::describePreview()
{
    setDescription(previewPane_->previewArea(), spokenPreview(previewPane_->previewArea()->stripWidth(), previewPane_->previewArea()->stripHeight(),
                                              workspace.document, tiles_->tileList()->selectedRow()));
    general_->describe(qStringOfCp932(workspace.tileFont.name), spokenColor(workspace.settings.backgroundColor));
}

void MainWindow::setUpStatusBar()
{
    statusBarNotes_ = std::make_unique<WindowStatusBar>(*statusBar());
}

void MainWindow::updateStatusBar()
{
    if (!statusBarNotes_)
        return;
    const RasterSurface& result = workspace.renderer.resultBitmap();
    statusBarNotes_->show(workspace.document.tileCount(), result.width(), result.height(),
                          static_cast<int>(tiles_->tileList()->selectedRows().size()));
}

WindowStatusBar& MainWindow::statusLine() { return *statusBarNotes_; }

PreviewPicking& MainWindow::picking() { return *picking_; }

void MainWindow::setUpPicking()
{
    PreviewPicking::Hooks hooks;
    hooks.pick = [this](int row, Qt::KeyboardModifiers modifiers) { pickTile(row, modifiers); };
    hooks.load = [this](int row) {
        if (row >= workspace.document.tileCount())
            return;
        tiles_->tileList()->selectRow(row);
        tileCommands_->loadSelectedTile();
    };
    hooks.selectedRows = [this] { return tiles_->tileList()->selectedRows(); };
    hooks.describe = [this](int row) {
        const QString text =
            row < workspace.document.textList.count() ? qStringOfCp932(workspace.document.textList.at(row)) : QString();
        return QStringLiteral("%1: %2").arg(row + 1).arg(text);
    };
    // A drag in the preview moves the tiles as a drag in the list does: one undoable step.
    hooks.moveToGap = [this](const std::vector<int>& rows, int gap) { tiles_->tileList()->moveRowsToGap(rows, gap); };
    picking_ = new PreviewPicking(*previewPane_->previewArea(), workspace.renderer, std::move(hooks));
    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, picking_,
            &PreviewPicking::outlineChanged);
}

void MainWindow::pickTile(int row, Qt::KeyboardModifiers modifiers)
{
    if (row >= workspace.document.tileCount())
        return;
    QItemSelectionModel* selection = tiles_->tileList()->selectionModel();
    if (row == -1) {
        if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
            tiles_->tileList()->clearSelectedRow();
        return;
    }
    const QModelIndex index = tiles_->tileList()->model()->index(row, 0);
    if (modifiers & Qt::ControlModifier)
        selection->setCurrentIndex(index, QItemSelectionModel::Toggle);
    else
        tiles_->tileList()->selectRow(row);
    tiles_->tileList()->scrollTo(index);
}

} // namespace pelvoran
