// The window as it starts: every control's place, caption and setting, the keyboard order,
// the menu, and the start-up state of the document and the style.
#include "window_test_support.h"

#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvoran;

class WindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }

    void controlGeometry_data();
    void controlGeometry();
    void captions();
    void captionsFitTheirLabels();
    void headingsAndRules();
    void startUpState();
    void inputMethodOffInNumberBoxes();
    void keyboardOrder();
    void radioGroupIsOneStopAtTheChosenButton();
    void menu();
    void antialiasItemsAreOneExclusiveGroup();
    void panelFollowsTheRightEdgeOnly();
};

namespace {
using Getter = QWidget* (*)(MainWindow&);
}
Q_DECLARE_METATYPE(Getter)

void WindowLayoutTest::controlGeometry_data()
{
    QTest::addColumn<Getter>("control");
    QTest::addColumn<QRect>("geometry");
#define ROW(name, l, t, w, h) \
    QTest::newRow(#name) << Getter([](MainWindow& m) -> QWidget* { return m.name; }) << QRect(l, t, w, h)
    ROW(Panel1, 8, 8, 682, 121);
    ROW(PaintBox1, 2, 2, 678, 117);
    ROW(Label10, 8, 144, 80, 19);
    ROW(Shape5, 8, 168, 217, 3);
    ROW(ListBox1, 8, 176, 217, 153);
    ROW(Label7, 240, 144, 80, 19);
    ROW(Shape2, 240, 168, 329, 3);
    ROW(Label1, 240, 188, 24, 12);
    ROW(Edit1, 280, 184, 105, 20);
    ROW(Label2, 240, 220, 21, 12);
    ROW(Edit2, 280, 216, 105, 20);
    ROW(Label3, 240, 254, 12, 12);
    ROW(Button2, 280, 248, 49, 25);
    ROW(Button3, 336, 248, 49, 25);
    ROW(Button8, 392, 248, 49, 25);
    ROW(Label11, 240, 284, 42, 12);
    ROW(ComboBox1, 288, 280, 105, 20);
    ROW(CheckBox1, 240, 304, 81, 17);
    ROW(Label6, 408, 184, 36, 12);
    ROW(Shape1, 408, 200, 41, 41);
    ROW(Label15, 488, 184, 48, 12);
    ROW(RadioButton1, 488, 200, 65, 17);
    ROW(RadioButton2, 488, 224, 65, 17);
    ROW(RadioButton3, 488, 248, 65, 17);
    ROW(Label8, 584, 144, 80, 19);
    ROW(Shape3, 584, 168, 105, 3);
    ROW(Button1, 592, 176, 65, 25);
    ROW(Button7, 592, 208, 65, 25);
    ROW(Button6, 592, 256, 65, 25);
    ROW(Label9, 8, 336, 80, 19);
    ROW(Shape4, 8, 360, 681, 3);
    ROW(Label4, 16, 380, 24, 12);
    ROW(Edit3, 56, 376, 49, 20);
    ROW(Label5, 16, 412, 24, 12);
    ROW(Edit4, 56, 408, 49, 20);
    ROW(Label13, 144, 380, 72, 12);
    ROW(Edit5, 232, 376, 49, 20);
    ROW(Label14, 288, 384, 53, 12);
    ROW(Label16, 416, 384, 58, 12);
    ROW(Edit6, 432, 400, 41, 20);
    ROW(Label17, 480, 408, 53, 12);
    ROW(Button4, 16, 440, 105, 25);
    ROW(Button5, 128, 440, 73, 25);
    ROW(Button9, 208, 440, 81, 25);
    ROW(Shape6, 544, 440, 145, 25);
    ROW(Label12, 578, 444, 77, 16);
#undef ROW
}

void WindowLayoutTest::controlGeometry()
{
    QFETCH(Getter, control);
    QFETCH(QRect, geometry);
    WindowFixture f;
    QCOMPARE(control(f.w())->geometry(), geometry);
}

void WindowLayoutTest::captions()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.windowTitle(), QStringLiteral("Pelvoran (SecondEdition)"));
    QCOMPARE(m.centralWidget()->size(), QSize(697, 479));
    const std::pair<QLabel*, const char*> labels[] = {
        {m.Label1, "文字"},         {m.Label2, "高さ"},       {m.Label3, "色"},         {m.Label4, "余白"},
        {m.Label5, "枠幅"},         {m.Label6, "枠の色"},     {m.Label7, "文字設定"},   {m.Label8, "文字操作"},
        {m.Label9, "全般設定"},     {m.Label10, "文字一覧"},  {m.Label11, "スタイル"},  {m.Label12, "処理中です"},
        {m.Label13, "角丸四角設定"}, {m.Label14, "パーセント"}, {m.Label15, "垂直位置"}, {m.Label16, "サイズ調整"},
        {m.Label17, "パーセント"},
    };
    for (const auto& [label, caption] : labels)
        QCOMPARE(label->text(), QString::fromUtf8(caption));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {m.Button1, "追加"}, {m.Button2, "背景"},         {m.Button3, "文字"},     {m.Button4, "フォント設定"},
        {m.Button5, "画像更新"}, {m.Button6, "削除"},     {m.Button7, "挿入"},     {m.Button8, "枠"},
        {m.Button9, "背景色変更"},
    };
    for (const auto& [button, caption] : buttons)
        QCOMPARE(button->text(), QString::fromUtf8(caption));
    QCOMPARE(m.CheckBox1->text(), QStringLiteral("色の反転"));
    QCOMPARE(m.RadioButton1->text(), QStringLiteral("上"));
    QCOMPARE(m.RadioButton2->text(), QStringLiteral("中央"));
    QCOMPARE(m.RadioButton3->text(), QStringLiteral("下"));
    QCOMPARE(m.ComboBox1->count(), 4);
    const QStringList shapes = {QStringLiteral("通常四角"), QStringLiteral("角丸四角"), QStringLiteral("円"),
                                QStringLiteral("楕円")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m.ComboBox1->itemText(i), shapes[i]);
    QVERIFY(!m.ComboBox1->isEditable());
}

void WindowLayoutTest::headingsAndRules()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const std::pair<QLabel*, ColorValue> headings[] = {
        {m.Label10, colorOf(0, 0, 0)},
        {m.Label7, colorOf(0, 0, 128)},
        {m.Label8, colorOf(128, 0, 128)},
        {m.Label9, colorOf(0, 128, 0)},
    };
    for (const auto& [heading, colour] : headings) {
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->font().pixelSize(), 19);
        QCOMPARE(colorValueOf(heading->palette().color(QPalette::WindowText)), colour);
    }
    const std::pair<ShapeWidget*, ColorValue> rules[] = {
        {m.Shape5, colorOf(128, 128, 128)},
        {m.Shape2, colorOf(0, 0, 255)},
        {m.Shape3, colorOf(255, 0, 255)},
        {m.Shape4, colorOf(0, 255, 64)},
    };
    for (const auto& [rule, colour] : rules) {
        // No outline: every pixel of the rule is its colour.
        const QImage pixels = rule->grab().toImage();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                QCOMPARE(colorValueOf(pixels.pixelColor(x, y)), colour);
    }
    QCOMPARE(m.centralWidget()->font().pixelSize(), 12);
    QCOMPARE(m.ListBox1->font().pixelSize(), 16);
    QCOMPARE(m.Label12->font().pixelSize(), 16);
}

void WindowLayoutTest::startUpState()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(m.ListBox1->model()->rowCount(), 0);
    QVERIFY(!m.workspace.modified);
    QCOMPARE(m.Edit1->text(), QString());
    QCOMPARE(m.Edit2->text(), QStringLiteral("30"));
    QCOMPARE(m.Edit3->text(), QStringLiteral("6"));
    QCOMPARE(m.Edit4->text(), QStringLiteral("3"));
    QCOMPARE(m.Edit5->text(), QStringLiteral("25"));
    QCOMPARE(m.Edit6->text(), QStringLiteral("100"));
    QCOMPARE(m.ColorDialog4.color, kWhite);
    QCOMPARE(m.ComboBox1->currentIndex(), 0);
    QVERIFY(m.RadioButton3->isChecked());
    QVERIFY(!m.CheckBox1->isChecked());
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.Edit1));

    const std::optional<CurrentStyle> style = m.currentStyle();
    QVERIFY(style);
    QCOMPARE(style->textColor, kStartTextColor);
    QCOMPARE(style->fillColor, kWhite);
    QCOMPARE(style->frameColor, kStartTextColor);
    QCOMPARE(m.Shape1->brushColor(), kWhite);
    QCOMPARE(m.Shape1->penWidth(), 3);

    // The busy indicator is idle, nothing is rendered.
    QVERIFY(!m.Label12->isVisible());
    QCOMPARE(m.Shape6->brushColor(), kWhite);
    QCOMPARE(m.Shape6->penColor(), kBlack);
    QCOMPARE(m.workspace.renderer.imageWidth(), 0);
    QVERIFY(m.N3->isChecked());
    QVERIFY(!m.N4px1->isChecked());
    QVERIFY(!m.N16px1->isChecked());
    for (const ColorChooser* chooser : {&m.ColorDialog1, &m.ColorDialog2, &m.ColorDialog3, &m.ColorDialog4})
        QCOMPARE(chooser->customColors, ColorChooser::filledWith(kWhite));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowLayoutTest::inputMethodOffInNumberBoxes()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(m.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    for (QLineEdit* box : {m.Edit2, m.Edit3, m.Edit4, m.Edit5, m.Edit6})
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
}

void WindowLayoutTest::keyboardOrder()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // Insert and Delete are greyed out, and so no stop, until a row is selected.
    f.addTile(QStringLiteral("A"));
    m.ListBox1->selectRow(0);
    const QList<QWidget*> expected = {m.Edit1,   m.Edit2,  m.Button1, m.Button2,      m.Button3, m.ListBox1, m.CheckBox1,
                                      m.Button4, m.Edit3,  m.Edit4,   m.Button5,      m.Button6, m.Button7,  m.Button8,
                                      m.ComboBox1, m.Edit5, m.RadioButton3, m.Edit6, m.Button9};
    // The widgets that Tab stops at, in the window's focus chain from Edit1 round to it again.
    QList<QWidget*> stops;
    QWidget* w = m.Edit1;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&m) && w->isEnabled())
            stops << w;
        w = w->nextInFocusChain();
    } while (w != m.Edit1 && stops.size() <= expected.size());
    QCOMPARE(stops, expected);
}

void WindowLayoutTest::radioGroupIsOneStopAtTheChosenButton()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.Edit5->setFocus();
    QTest::keyClick(m.Edit5, Qt::Key_Tab);
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.RadioButton3));
    QTest::keyClick(m.RadioButton3, Qt::Key_Tab);
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.Edit6));

    QTest::mouseClick(m.RadioButton1, Qt::LeftButton);
    QVERIFY(m.RadioButton1->isChecked());
    QVERIFY(!m.RadioButton2->isChecked() && !m.RadioButton3->isChecked());
    m.Edit5->setFocus();
    QTest::keyClick(m.Edit5, Qt::Key_Tab);
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.RadioButton1));
    // Inside the group the arrow keys move the choice.
    QTest::keyClick(m.RadioButton1, Qt::Key_Down);
    QVERIFY(m.RadioButton2->isChecked());
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.RadioButton2));
}

void WindowLayoutTest::menu()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QList<QAction*> top = m.menuBar()->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), QStringLiteral("ファイル(&F)"));
    QCOMPARE(top[1]->text(), QStringLiteral("編集(&E)"));
    QCOMPARE(top[2]->text(), QStringLiteral("画像設定(&G)"));
    const QList<QAction*> file = m.File1->actions();
    QCOMPARE(file.size(), 8);
    QCOMPARE(file[0], m.New1);
    QCOMPARE(m.New1->text(), QStringLiteral("新規作成(&N)"));
    QCOMPARE(m.Open1->text(), QStringLiteral("開く(&O)"));
    QCOMPARE(m.Save1->text(), QStringLiteral("専用データ保存(&S)"));
    QCOMPARE(m.Save2->text(), QStringLiteral("画像保存(&S)"));
    QVERIFY(file[4]->isSeparator());
    QCOMPARE(file[5], m.recentFilesMenu->menuAction());
    QCOMPARE(file[6], m.N1);
    QCOMPARE(m.Exit1->text(), QStringLiteral("終了(&Q)"));
    QCOMPARE(m.N2->title(), QStringLiteral("アンチエイリアス"));
    QCOMPARE(m.N3->text(), QStringLiteral("なし(高速)"));
    QCOMPARE(m.N4px1->text(), QStringLiteral("4pxサンプル平均(中画質)"));
    QCOMPARE(m.N16px1->text(), QStringLiteral("16pxサンプル平均(高画質)"));
    const std::pair<QAction*, const char*> keys[] = {
        {m.New1, "Ctrl+N"}, {m.Open1, "Ctrl+O"}, {m.Save1, "Ctrl+S"}, {m.Save2, "Ctrl+E"}};
    for (const auto& [item, key] : keys)
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromLatin1(key)));
    for (QAction* item : {m.Exit1, m.N3, m.N4px1, m.N16px1})
        QVERIFY(item->shortcut().isEmpty());
}

void WindowLayoutTest::antialiasItemsAreOneExclusiveGroup()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.N16px1->trigger();
    QVERIFY(m.N16px1->isChecked());
    QVERIFY(!m.N3->isChecked());
    m.N16px1->trigger(); // choosing the checked item changes nothing
    QVERIFY(m.N16px1->isChecked());
    m.N4px1->trigger();
    QVERIFY(m.N4px1->isChecked());
    QVERIFY(!m.N16px1->isChecked() && !m.N3->isChecked());
    QVERIFY(!m.workspace.modified);
}

void WindowLayoutTest::panelFollowsTheRightEdgeOnly()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QRect edit1 = m.Edit1->geometry();
    m.resize(m.width() + 100, m.height() + 50);
    QApplication::processEvents();
    QCOMPARE(m.Panel1->geometry(), QRect(8, 8, 782, 121));
    QCOMPARE(m.PaintBox1->geometry(), QRect(2, 2, 778, 117));
    QCOMPARE(m.PaintBox1->canvas().width(), 778);
    QCOMPARE(m.Edit1->geometry(), edit1);
    QCOMPARE(m.Shape4->geometry(), QRect(8, 360, 681, 3));
}

void WindowLayoutTest::captionsFitTheirLabels()
{
    // The design's label sizes fit its captions in the window's font, to a pixel of the face
    // that stands in for it; a fallback face that measures wider would cut them off.
    WindowFixture f;
    const QList<QLabel*> labels = f.w().findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue;
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(width <= label->width() + 1,
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(label->text()).arg(width).arg(label->width())));
    }
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
