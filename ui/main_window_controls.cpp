// The window's controls and menu: positions, sizes, captions, colours and fonts.
#include "ui/main_window.h"

#include "document/color_value.h"
#include "document/readable_color.h"
#include "document/tile_shape.h"
#include "render/text/text_engine.h"
#include "ui/bevel_panel.h"
#include "ui/number_box.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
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
namespace {

// The window's font is "ＭＳ Ｐゴシック"; Qt is given the face the core draws that name with, so
// the controls' captions measure as the design expects.
const QString& windowFontFamily()
{
    static const QString family = QString::fromStdString(resolvedFamily("ＭＳ Ｐゴシック", false, false));
    return family;
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font(windowFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setTextColor(QWidget* widget, ColorValue color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, qColorOf(color));
    widget->setPalette(palette);
}

QLabel* label(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* heading(QWidget* parent, const QRect& place, const QString& caption, ColorValue color)
{
    QLabel* l = label(parent, place, caption);
    l->setFont(pixelFont(19, true));
    // The designed colour, or one of its hue that can be read on the palette's window colour.
    setTextColor(l, headingColorOn(color, colorValueOf(l->palette().color(QPalette::Window))));
    return l;
}

ShapeWidget* rule(QWidget* parent, const QRect& place, ColorValue color)
{
    auto* s = new ShapeWidget(parent);
    s->setGeometry(place);
    s->setBrushColor(color);
    s->setPenClear(true);
    return s;
}

QPushButton* button(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const QRect& place, const QString& text, bool inputMethod)
{
    // Number boxes: no composition by the input method.
    QLineEdit* e = inputMethod ? new QLineEdit(text, parent) : new NumberBox(text, parent);
    e->setGeometry(place);
    return e;
}

QRect rectOf(const ControlPlace& place) { return {place.left, place.top, place.width, place.height}; }

QRadioButton* radio(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setGeometry(place);
    return r;
}

} // namespace

void MainWindow::buildControls(QWidget* client)
{
    namespace at = window_layout;
    client->setFont(pixelFont(12));
    client->setAutoFillBackground(true);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Button));
    client->setPalette(clientPalette);

    previewPanel = new BevelPanel(client);
    previewPanel->setGeometry(at::previewPanel);
    previewArea = new PreviewArea(previewPanel);
    previewArea->setGeometry(at::previewArea);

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
    heightBox = edit(client, at::heightBox, QStringLiteral("30"), false);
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
    generalHeading = heading(client, at::generalHeading, QStringLiteral("全般設定"), colorOf(0, 128, 0));
    generalRule = rule(client, at::generalRule, colorOf(0, 255, 64));
    const auto settingControls = [client](const GeneralSetting& setting, QLabel*& settingLabel, QLineEdit*& box) {
        settingLabel = label(client, rectOf(setting.labelPlace), QString::fromUtf8(setting.caption));
        box = edit(client, rectOf(setting.boxPlace), QString::fromLatin1(setting.defaultText), false);
    };
    settingControls(general_setting::margin, marginLabel, marginBox);
    settingControls(general_setting::frameWidth, frameWidthLabel, frameWidthBox);
    settingControls(general_setting::cornerPercent, cornerPercentLabel, cornerPercentBox);
    cornerPercentUnit = label(client, at::cornerPercentUnit, QStringLiteral("パーセント"));
    settingControls(general_setting::scalePercent, scalePercentLabel, scalePercentBox);
    scalePercentUnit = label(client, at::scalePercentUnit, QStringLiteral("パーセント"));
    fontButton = button(client, at::fontButton, QStringLiteral("フォント設定"));
    refreshButton = button(client, at::refreshButton, QStringLiteral("画像更新"));
    backgroundColorButton = button(client, at::backgroundColorButton, QStringLiteral("背景色変更"));

    // The busy indicator: the box, and on top of it the hidden label.
    busyIndicator = new ShapeWidget(client);
    busyIndicator->setGeometry(at::busyIndicator);
    busyIndicator->setBrushColor(kWhite);
    busyIndicator->setPenColor(kBlack);
    busyIndicator->setPenWidth(1);
    busyLabel = label(client, at::busyLabel, QStringLiteral("処理中です"));
    busyLabel->setFont(pixelFont(16));
    busyLabel->setAutoFillBackground(true);
    QPalette busyPalette = busyLabel->palette();
    busyPalette.setColor(QPalette::Window, qColorOf(kRed));
    busyPalette.setColor(QPalette::WindowText, qColorOf(kWhite));
    busyLabel->setPalette(busyPalette);
    busyLabel->raise();
    busyLabel->setVisible(false);

    connect(addButton, &QPushButton::clicked, this, &MainWindow::addTile);
    connect(fillColorButton, &QPushButton::clicked, this, &MainWindow::chooseFillColor);
    connect(textColorButton, &QPushButton::clicked, this, &MainWindow::chooseTextColor);
    connect(fontButton, &QPushButton::clicked, this, &MainWindow::chooseFont);
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::refresh);
    connect(deleteButton, &QPushButton::clicked, this, &MainWindow::deleteTile);
    connect(insertButton, &QPushButton::clicked, this, &MainWindow::insertTile);
    connect(frameColorButton, &QPushButton::clicked, this, &MainWindow::chooseFrameColor);
    connect(backgroundColorButton, &QPushButton::clicked, this, &MainWindow::chooseBackgroundColor);
}

void MainWindow::buildMenu()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    newAct = fileMenu->addAction(QStringLiteral("新規作成(&N)"), this, &MainWindow::newDocument);
    openAct = fileMenu->addAction(QStringLiteral("開く(&O)"), this, &MainWindow::openProject);
    saveInPlaceAct = fileMenu->addAction(QStringLiteral("上書き保存(&S)"), this, &MainWindow::saveProjectInPlace);
    saveAct = fileMenu->addAction(QStringLiteral("専用データ保存(&S)"), this, &MainWindow::saveProject);
    exportAct = fileMenu->addAction(QStringLiteral("画像保存(&S)"), this, &MainWindow::exportImage);
    exitSeparator = fileMenu->addSeparator();
    exitAct = fileMenu->addAction(QStringLiteral("終了(&Q)"), this, &MainWindow::close);
    buildRecentFilesMenu();
    buildEditMenu();
    buildCommandItems();
    buildViewMenu();

    imageMenu = menuBar()->addMenu(QStringLiteral("画像設定(&G)"));
    antialiasMenu = imageMenu->addMenu(QStringLiteral("アンチエイリアス"));
    antialiasGroup = new QActionGroup(this);
    antialiasGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    noAntialiasAct = antialiasMenu->addAction(QStringLiteral("なし(高速)"), this, &MainWindow::chooseNoAntialias);
    antialias2x2Act =
        antialiasMenu->addAction(QStringLiteral("4pxサンプル平均(中画質)"), this, &MainWindow::chooseAntialias2x2);
    antialias4x4Act =
        antialiasMenu->addAction(QStringLiteral("16pxサンプル平均(高画質)"), this, &MainWindow::chooseAntialias4x4);
    for (QAction* item : {noAntialiasAct, antialias2x2Act, antialias4x4Act}) {
        item->setCheckable(true);
        antialiasGroup->addAction(item);
    }
    noAntialiasAct->setChecked(true);
}

void MainWindow::setTabOrder()
{
    // The radio buttons stand for one stop: Tab enters them at the chosen one (see the
    // radio focus policy in the constructor).
    const QList<QWidget*> order = {textBox,       heightBox,        addButton,    fillColorButton, textColorButton,
                                   tileList,      invertBox,        fontButton,   marginBox,       frameWidthBox,
                                   refreshButton, deleteButton,     insertButton, frameColorButton, shapeBox,
                                   cornerPercentBox, topButton,     middleButton, bottomButton,    scalePercentBox,
                                   backgroundColorButton};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

} // namespace pelvoran
