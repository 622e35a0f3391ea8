// The window's controls and menu: positions, sizes, captions, colours and fonts.
#include "ui/main_window.h"

#include "document/color_value.h"
#include "render/text/text_engine.h"
#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"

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

QLabel* label(QWidget* parent, int left, int top, int width, int height, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(left, top, width, height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLabel* heading(QWidget* parent, int left, int top, const QString& caption, ColorValue color)
{
    QLabel* l = label(parent, left, top, 80, 19, caption);
    l->setFont(pixelFont(19, true));
    setTextColor(l, color);
    return l;
}

ShapeWidget* rule(QWidget* parent, int left, int top, int width, ColorValue color)
{
    auto* s = new ShapeWidget(parent);
    s->setGeometry(left, top, width, 3);
    s->setBrushColor(color);
    s->setPenClear(true);
    return s;
}

QPushButton* button(QWidget* parent, int left, int top, int width, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, 25);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, int left, int top, int width, const QString& text, bool inputMethod)
{
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(left, top, width, 20);
    if (!inputMethod) {
        // Number boxes: no composition by the input method.
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    }
    return e;
}

} // namespace

void MainWindow::buildControls(QWidget* client)
{
    client->setFont(pixelFont(12));
    client->setAutoFillBackground(true);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Button));
    client->setPalette(clientPalette);

    Panel1 = new BevelPanel(client);
    Panel1->setGeometry(8, 8, 682, 121);
    PaintBox1 = new PreviewArea(Panel1);
    PaintBox1->setGeometry(2, 2, 678, 117);

    // 文字一覧
    Label10 = heading(client, 8, 144, QStringLiteral("文字一覧"), kBlack);
    Shape5 = rule(client, 8, 168, 217, colorOf(128, 128, 128));
    tileListModel_ = std::make_unique<TileListModel>(workspace.document);
    ListBox1 = new TileListView(
        workspace.document, *tileListModel_, [this](const std::string& message) { reportRowDrawError(message); },
        client);
    ListBox1->setGeometry(8, 176, 217, 153);
    ListBox1->setFont(pixelFont(16));

    // 文字設定
    Label7 = heading(client, 240, 144, QStringLiteral("文字設定"), colorOf(0, 0, 128));
    Shape2 = rule(client, 240, 168, 329, colorOf(0, 0, 255));
    Label1 = label(client, 240, 188, 24, 12, QStringLiteral("文字"));
    Edit1 = edit(client, 280, 184, 105, QString(), true);
    Label2 = label(client, 240, 220, 21, 12, QStringLiteral("高さ"));
    Edit2 = edit(client, 280, 216, 105, QStringLiteral("30"), false);
    Label3 = label(client, 240, 254, 12, 12, QStringLiteral("色"));
    Button2 = button(client, 280, 248, 49, QStringLiteral("背景"));
    Button3 = button(client, 336, 248, 49, QStringLiteral("文字"));
    Button8 = button(client, 392, 248, 49, QStringLiteral("枠"));
    Label11 = label(client, 240, 284, 42, 12, QStringLiteral("スタイル"));
    ComboBox1 = new QComboBox(client);
    ComboBox1->setGeometry(288, 280, 105, 20);
    ComboBox1->addItems({QStringLiteral("通常四角"), QStringLiteral("角丸四角"), QStringLiteral("円"),
                         QStringLiteral("楕円")});
    ComboBox1->setCurrentIndex(0);
    CheckBox1 = new QCheckBox(QStringLiteral("色の反転"), client);
    CheckBox1->setGeometry(240, 304, 81, 17);
    Label6 = label(client, 408, 184, 36, 12, QStringLiteral("枠の色"));
    Shape1 = new ShapeWidget(client);
    Shape1->setGeometry(408, 200, 41, 41);
    Shape1->setPenWidth(3);
    Label15 = label(client, 488, 184, 48, 12, QStringLiteral("垂直位置"));
    RadioButton1 = new QRadioButton(QStringLiteral("上"), client);
    RadioButton1->setGeometry(488, 200, 65, 17);
    RadioButton2 = new QRadioButton(QStringLiteral("中央"), client);
    RadioButton2->setGeometry(488, 224, 65, 17);
    RadioButton3 = new QRadioButton(QStringLiteral("下"), client);
    RadioButton3->setGeometry(488, 248, 65, 17);
    RadioButton3->setChecked(true);

    // 文字操作
    Label8 = heading(client, 584, 144, QStringLiteral("文字操作"), colorOf(128, 0, 128));
    Shape3 = rule(client, 584, 168, 105, colorOf(255, 0, 255));
    Button1 = button(client, 592, 176, 65, QStringLiteral("追加"));
    Button7 = button(client, 592, 208, 65, QStringLiteral("挿入"));
    Button6 = button(client, 592, 256, 65, QStringLiteral("削除"));

    // 全般設定
    Label9 = heading(client, 8, 336, QStringLiteral("全般設定"), colorOf(0, 128, 0));
    Shape4 = rule(client, 8, 360, 681, colorOf(0, 255, 64));
    Label4 = label(client, 16, 380, 24, 12, QStringLiteral("余白"));
    Edit3 = edit(client, 56, 376, 49, QStringLiteral("6"), false);
    Label5 = label(client, 16, 412, 24, 12, QStringLiteral("枠幅"));
    Edit4 = edit(client, 56, 408, 49, QStringLiteral("3"), false);
    Label13 = label(client, 144, 380, 72, 12, QStringLiteral("角丸四角設定"));
    Edit5 = edit(client, 232, 376, 49, QStringLiteral("25"), false);
    Label14 = label(client, 288, 384, 53, 12, QStringLiteral("パーセント"));
    Label16 = label(client, 416, 384, 58, 12, QStringLiteral("サイズ調整"));
    Edit6 = edit(client, 432, 400, 41, QStringLiteral("100"), false);
    Label17 = label(client, 480, 408, 53, 12, QStringLiteral("パーセント"));
    Button4 = button(client, 16, 440, 105, QStringLiteral("フォント設定"));
    Button5 = button(client, 128, 440, 73, QStringLiteral("画像更新"));
    Button9 = button(client, 208, 440, 81, QStringLiteral("背景色変更"));

    // The busy indicator: the box, and on top of it the hidden label.
    Shape6 = new ShapeWidget(client);
    Shape6->setGeometry(544, 440, 145, 25);
    Shape6->setBrushColor(kWhite);
    Shape6->setPenColor(kBlack);
    Shape6->setPenWidth(1);
    Label12 = label(client, 578, 444, 77, 16, QStringLiteral("処理中です"));
    Label12->setFont(pixelFont(16));
    Label12->setAutoFillBackground(true);
    QPalette busyPalette = Label12->palette();
    busyPalette.setColor(QPalette::Window, qColorOf(kRed));
    busyPalette.setColor(QPalette::WindowText, qColorOf(kWhite));
    Label12->setPalette(busyPalette);
    Label12->raise();
    Label12->setVisible(false);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
}

void MainWindow::buildMenu()
{
    File1 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    New1 = File1->addAction(QStringLiteral("新規作成(&N)"), this, [this] { New1Click(); });
    Open1 = File1->addAction(QStringLiteral("開く(&O)"), this, [this] { Open1Click(); });
    Save1 = File1->addAction(QStringLiteral("専用データ保存(&S)"), this, [this] { Save1Click(); });
    Save2 = File1->addAction(QStringLiteral("画像保存(&S)"), this, [this] { Save2Click(); });
    N1 = File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("終了(&Q)"), this, [this] { Exit1Click(); });
    buildRecentFilesMenu();
    buildEditMenu();

    G1 = menuBar()->addMenu(QStringLiteral("画像設定(&G)"));
    N2 = G1->addMenu(QStringLiteral("アンチエイリアス"));
    antialiasGroup = new QActionGroup(this);
    antialiasGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    N3 = N2->addAction(QStringLiteral("なし(高速)"), this, [this] { N3Click(); });
    N4px1 = N2->addAction(QStringLiteral("4pxサンプル平均(中画質)"), this, [this] { N4px1Click(); });
    N16px1 = N2->addAction(QStringLiteral("16pxサンプル平均(高画質)"), this, [this] { N16px1Click(); });
    for (QAction* item : {N3, N4px1, N16px1}) {
        item->setCheckable(true);
        antialiasGroup->addAction(item);
    }
    N3->setChecked(true);
}

void MainWindow::setTabOrder()
{
    // The radio buttons stand for one stop: Tab enters them at the chosen one (see the
    // radio focus policy in the constructor).
    const QList<QWidget*> order = {Edit1,  Edit2,   Button1, Button2, Button3, ListBox1,  CheckBox1,
                                   Button4, Edit3,  Edit4,   Button5, Button6, Button7,   Button8,
                                   ComboBox1, Edit5, RadioButton1, RadioButton2, RadioButton3, Edit6, Button9};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

} // namespace pelvoran
