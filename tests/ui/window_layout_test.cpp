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
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace pelvoran;

// The tests compare a freshly built window with values written out here. Each makes its own
// WindowFixture and leaves nothing behind for the next, so they can run in any order once the
// fonts are set.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }

    void controlGeometry();
    void documentNames();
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

// Every control with its place in the client area (the preview area in its panel's): left, top,
// width, height, as designed. Written here, not read from the table the window is built from,
// so that a control placed wrongly there fails the test.
std::vector<std::pair<QWidget*, QRect>> placedControls(MainWindow& m)
{
    // A rectangle is relative to the control's parent. The preview area is the one entry inside
    // another control: its {2, 2, 678, 117} leaves an edge of 2 on each side of the 682 x 121
    // panel. Add an entry here together with any new control, or controlGeometry fails.
    return {
        {m.previewPane().previewPanel(), {8, 8, 682, 121}},
        {m.previewPane().previewArea(), {2, 2, 678, 117}},
        {m.tileListPanel().tileListHeading(), {8, 144, 80, 19}},
        {m.tileListPanel().tileListRule(), {8, 168, 217, 3}},
        {m.tileListPanel().tileList(), {8, 176, 217, 153}},
        {m.tileEditor().styleHeading(), {240, 144, 80, 19}},
        {m.tileEditor().styleRule(), {240, 168, 329, 3}},
        {m.tileEditor().textLabel(), {240, 188, 24, 12}},
        {m.tileEditor().textBox(), {280, 184, 105, 20}},
        {m.tileEditor().heightLabel(), {240, 220, 21, 12}},
        {m.tileEditor().heightBox(), {280, 216, 105, 20}},
        {m.tileEditor().colorLabel(), {240, 254, 12, 12}},
        {m.tileEditor().fillColorButton(), {280, 248, 49, 25}},
        {m.tileEditor().textColorButton(), {336, 248, 49, 25}},
        {m.tileEditor().frameColorButton(), {392, 248, 49, 25}},
        {m.tileEditor().shapeLabel(), {240, 284, 42, 12}},
        {m.tileEditor().shapeBox(), {288, 280, 105, 20}},
        {m.tileEditor().invertBox(), {240, 304, 81, 17}},
        {m.tileEditor().frameColorLabel(), {408, 184, 36, 12}},
        {m.tileEditor().styleSample(), {408, 200, 41, 41}},
        {m.tileEditor().vAlignLabel(), {488, 184, 48, 12}},
        {m.tileEditor().topButton(), {488, 200, 65, 17}},
        {m.tileEditor().middleButton(), {488, 224, 65, 17}},
        {m.tileEditor().bottomButton(), {488, 248, 65, 17}},
        {m.tileEditor().operationsHeading(), {584, 144, 80, 19}},
        {m.tileEditor().operationsRule(), {584, 168, 105, 3}},
        {m.tileEditor().addButton(), {592, 176, 65, 25}},
        {m.tileEditor().insertButton(), {592, 208, 65, 25}},
        {m.tileEditor().deleteButton(), {592, 256, 65, 25}},
        {m.generalSettings().generalHeading(), {8, 336, 80, 19}},
        {m.generalSettings().generalRule(), {8, 360, 681, 3}},
        {m.generalSettings().marginLabel(), {16, 380, 24, 12}},
        {m.generalSettings().marginBox(), {56, 376, 49, 20}},
        {m.generalSettings().frameWidthLabel(), {16, 412, 24, 12}},
        {m.generalSettings().frameWidthBox(), {56, 408, 49, 20}},
        {m.generalSettings().cornerPercentLabel(), {144, 380, 72, 12}},
        {m.generalSettings().cornerPercentBox(), {232, 376, 49, 20}},
        {m.generalSettings().cornerPercentUnit(), {288, 384, 53, 12}},
        {m.generalSettings().scalePercentLabel(), {416, 384, 58, 12}},
        {m.generalSettings().scalePercentBox(), {432, 400, 41, 20}},
        {m.generalSettings().scalePercentUnit(), {480, 408, 53, 12}},
        {m.generalSettings().fontButton(), {16, 440, 105, 25}},
        {m.generalSettings().refreshButton(), {128, 440, 73, 25}},
        {m.generalSettings().backgroundColorButton(), {208, 440, 81, 25}},
        {m.previewPane().busyIndicator(), {544, 440, 145, 25}},
        {m.previewPane().busyLabel(), {578, 444, 77, 16}},
    };
}

} // namespace

void WindowLayoutTest::controlGeometry()
{
    WindowFixture f;
    const auto placed = placedControls(f.w());
    for (const auto& [control, place] : placed) {
        // A missing control is caught here, before its geometry is read through the pointer.
        QVERIFY(control);
        // The rectangles are compared by hand so that the failure can name the control and tell
        // where it really stands.
        if (control->geometry() != place)
            QFAIL(qPrintable(QStringLiteral("%1 stands at %2,%3 %4x%5")
                                 .arg(control->objectName())
                                 .arg(control->x())
                                 .arg(control->y())
                                 .arg(control->width())
                                 .arg(control->height())));
    }
    // Every control of the client area has its place in the table: none is placed by hand.
    const QList<QWidget*> children = f.w().controlsArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The direct children leave out the preview area, which belongs to the panel, hence the 1: the
    // table's 46 entries stand for 45 children.
    QCOMPARE(children.size() + 1, qsizetype(placed.size()));
    // Equal counts alone would let a wrong entry make up for a forgotten control, so each child is
    // also looked up in the table.
    for (QWidget* child : children)
        QVERIFY2(std::any_of(placed.begin(), placed.end(), [child](const auto& entry) { return entry.first == child; }),
                 qPrintable(child->objectName()));
}

void WindowLayoutTest::documentNames()
{
    // The document's name of each control, menu and menu item finds it by findChild.
    WindowFixture f;
    MainWindow& m = f.w();
    // N1 is a separator and has no command of its own, so it is taken by its position in the file
    // menu. value() gives null when the menu is shorter, where an index would run past the end.
    const std::pair<const char*, QObject*> names[] = {
        {"Panel1", m.previewPane().previewPanel()},        {"PaintBox1", m.previewPane().previewArea()},     {"Label10", m.tileListPanel().tileListHeading()},
        {"Shape5", m.tileListPanel().tileListRule()},        {"ListBox1", m.tileListPanel().tileList()},         {"Label7", m.tileEditor().styleHeading()},
        {"Shape2", m.tileEditor().styleRule()},           {"Label1", m.tileEditor().textLabel()},          {"Edit1", m.tileEditor().textBox()},
        {"Label2", m.tileEditor().heightLabel()},         {"Edit2", m.tileEditor().heightBox()},           {"Label3", m.tileEditor().colorLabel()},
        {"Button2", m.tileEditor().fillColorButton()},    {"Button3", m.tileEditor().textColorButton()},   {"Button8", m.tileEditor().frameColorButton()},
        {"Label11", m.tileEditor().shapeLabel()},         {"ComboBox1", m.tileEditor().shapeBox()},        {"CheckBox1", m.tileEditor().invertBox()},
        {"Label6", m.tileEditor().frameColorLabel()},     {"Shape1", m.tileEditor().styleSample()},        {"Label15", m.tileEditor().vAlignLabel()},
        {"RadioButton1", m.tileEditor().topButton()},     {"RadioButton2", m.tileEditor().middleButton()}, {"RadioButton3", m.tileEditor().bottomButton()},
        {"Label8", m.tileEditor().operationsHeading()},   {"Shape3", m.tileEditor().operationsRule()},     {"Button1", m.tileEditor().addButton()},
        {"Button7", m.tileEditor().insertButton()},       {"Button6", m.tileEditor().deleteButton()},      {"Label9", m.generalSettings().generalHeading()},
        {"Shape4", m.generalSettings().generalRule()},         {"Label4", m.generalSettings().marginLabel()},        {"Edit3", m.generalSettings().marginBox()},
        {"Label5", m.generalSettings().frameWidthLabel()},     {"Edit4", m.generalSettings().frameWidthBox()},       {"Label13", m.generalSettings().cornerPercentLabel()},
        {"Edit5", m.generalSettings().cornerPercentBox()},     {"Label14", m.generalSettings().cornerPercentUnit()}, {"Label16", m.generalSettings().scalePercentLabel()},
        {"Edit6", m.generalSettings().scalePercentBox()},      {"Label17", m.generalSettings().scalePercentUnit()},  {"Button4", m.generalSettings().fontButton()},
        {"Button5", m.generalSettings().refreshButton()},      {"Button9", m.generalSettings().backgroundColorButton()}, {"Shape6", m.previewPane().busyIndicator()},
        {"Label12", m.previewPane().busyLabel()},          {"File1", m.menu(CommandMenu::File)},            {"New1", m.command(CommandId::New)},
        {"Open1", m.command(CommandId::Open)},              {"Save1", m.command(CommandId::Save)},             {"Save2", m.command(CommandId::Export)},
        {"N1", m.menu(CommandMenu::File)->actions().value(9)}, {"Exit1", m.command(CommandId::Exit)},             {"G1", m.imageMenu()},
        {"N2", m.menu(CommandMenu::Antialias)},           {"N3", m.command(CommandId::NoAntialias)},         {"N4px1", m.command(CommandId::Antialias2x2)},
        {"N16px1", m.command(CommandId::Antialias4x4)},
    };
    for (const auto& [name, object] : names) {
        // Null is ruled out first, because findChild also returns null for an unknown name and the
        // comparison below would then pass with nothing found.
        QVERIFY2(object, name);
        // The search covers the whole tree under the window, so the name has to lead to this very
        // object and not to another one of the same name.
        QCOMPARE(m.findChild<QObject*>(QString::fromLatin1(name)), object);
    }
}

void WindowLayoutTest::captions()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.windowTitle(), QStringLiteral("Pelvoran (SecondEdition)"));
    // This is the size of the area that holds the controls, without menu bar and status bar.
    QCOMPARE(m.controlsArea()->size(), QSize(697, 479));
    // The captions are plain UTF-8 literals in this table and become QStrings at the comparison.
    const std::pair<QLabel*, const char*> labels[] = {
        {m.tileEditor().textLabel(), "文字"},         {m.tileEditor().heightLabel(), "高さ"},       {m.tileEditor().colorLabel(), "色"},         {m.generalSettings().marginLabel(), "余白"},
        {m.generalSettings().frameWidthLabel(), "枠幅"},         {m.tileEditor().frameColorLabel(), "枠の色"},     {m.tileEditor().styleHeading(), "文字設定"},   {m.tileEditor().operationsHeading(), "文字操作"},
        {m.generalSettings().generalHeading(), "全般設定"},     {m.tileListPanel().tileListHeading(), "文字一覧"},  {m.tileEditor().shapeLabel(), "スタイル"},  {m.previewPane().busyLabel(), "処理中です"},
        {m.generalSettings().cornerPercentLabel(), "角丸四角設定"}, {m.generalSettings().cornerPercentUnit(), "パーセント"}, {m.tileEditor().vAlignLabel(), "垂直位置"}, {m.generalSettings().scalePercentLabel(), "サイズ調整"},
        {m.generalSettings().scalePercentUnit(), "パーセント"},
    };
    for (const auto& [label, caption] : labels)
        QCOMPARE(label->text(), QString::fromUtf8(caption));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {m.tileEditor().addButton(), "追加"}, {m.tileEditor().fillColorButton(), "背景"},         {m.tileEditor().textColorButton(), "文字"},     {m.generalSettings().fontButton(), "フォント設定"},
        {m.generalSettings().refreshButton(), "画像更新"}, {m.tileEditor().deleteButton(), "削除"},     {m.tileEditor().insertButton(), "挿入"},     {m.tileEditor().frameColorButton(), "枠"},
        {m.generalSettings().backgroundColorButton(), "背景色変更"},
    };
    for (const auto& [button, caption] : buttons)
        QCOMPARE(button->text(), QString::fromUtf8(caption));
    QCOMPARE(m.tileEditor().invertBox()->text(), QStringLiteral("色の反転"));
    QCOMPARE(m.tileEditor().topButton()->text(), QStringLiteral("上"));
    QCOMPARE(m.tileEditor().middleButton()->text(), QStringLiteral("中央"));
    QCOMPARE(m.tileEditor().bottomButton()->text(), QStringLiteral("下"));
    QCOMPARE(m.tileEditor().shapeBox()->count(), 4);
    // The order counts as well as the words: the box is read by index, and index 0 is the shape
    // chosen at the start.
    const QStringList shapes = {QStringLiteral("通常四角"), QStringLiteral("角丸四角"), QStringLiteral("円"),
                                QStringLiteral("楕円")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m.tileEditor().shapeBox()->itemText(i), shapes[i]);
    // The user can pick one of the four entries but not type another.
    QVERIFY(!m.tileEditor().shapeBox()->isEditable());
}

void WindowLayoutTest::headingsAndRules()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const std::pair<QLabel*, ColorValue> headings[] = {
        {m.tileListPanel().tileListHeading(), colorOf(0, 0, 0)},
        {m.tileEditor().styleHeading(), colorOf(0, 0, 128)},
        {m.tileEditor().operationsHeading(), colorOf(128, 0, 128)},
        {m.generalSettings().generalHeading(), colorOf(0, 128, 0)},
    };
    for (const auto& [heading, colour] : headings) {
        QVERIFY(heading->font().bold());
        // The size is asked for in pixels, as the design gives it, so it does not change with the
        // resolution of the screen.
        QCOMPARE(heading->font().pixelSize(), 19);
        // The colour of a heading sits in its palette as the colour of window text, and is
        // converted to a ColorValue to compare like with like.
        QCOMPARE(colorValueOf(heading->palette().color(QPalette::WindowText)), colour);
    }
    const std::pair<ShapeWidget*, ColorValue> rules[] = {
        {m.tileListPanel().tileListRule(), colorOf(128, 128, 128)},
        {m.tileEditor().styleRule(), colorOf(0, 0, 255)},
        {m.tileEditor().operationsRule(), colorOf(255, 0, 255)},
        {m.generalSettings().generalRule(), colorOf(0, 255, 64)},
    };
    for (const auto& [rule, colour] : rules) {
        // No outline: every pixel of the rule is its colour.
        const QImage pixels = rule->grab().toImage();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                QCOMPARE(colorValueOf(pixels.pixelColor(x, y)), colour);
    }
    // The window uses three text sizes: 12 for the controls in general, 16 for the tile list and
    // the busy label, and 19 for the headings above.
    QCOMPARE(m.controlsArea()->font().pixelSize(), 12);
    QCOMPARE(m.tileListPanel().tileList()->font().pixelSize(), 16);
    QCOMPARE(m.previewPane().busyLabel()->font().pixelSize(), 16);
}

void WindowLayoutTest::startUpState()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 0);
    QVERIFY(!m.workspace.modified);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    // These start values are also what the settings return to after New and after a file that
    // fails validation, so a change here has to be carried into the tests of the file commands.
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("30"));
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    QCOMPARE(m.generalSettings().frameWidthBox()->text(), QStringLiteral("3"));
    QCOMPARE(m.generalSettings().cornerPercentBox()->text(), QStringLiteral("25"));
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("100"));
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, kWhite);
    QCOMPARE(m.tileEditor().shapeBox()->currentIndex(), 0);
    QVERIFY(m.tileEditor().bottomButton()->isChecked());
    QVERIFY(!m.tileEditor().invertBox()->isChecked());
    // The user can type the first text at once, without clicking.
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.tileEditor().textBox()));

    const std::optional<CurrentStyle> style = m.tileEditor().currentStyle();
    // currentStyle() returns an optional, so it must be seen to hold a value before the lines
    // below read through it.
    QVERIFY(style);
    QCOMPARE(style->textColor, kStartTextColor);
    QCOMPARE(style->fillColor, kWhite);
    QCOMPARE(style->frameColor, kStartTextColor);
    // The sample shows the fill colour of the current style from the start, before any choice has
    // been made.
    QCOMPARE(m.tileEditor().styleSample()->brushColor(), kWhite);
    QCOMPARE(m.tileEditor().styleSample()->penWidth(), 3);

    // The busy indicator is idle, nothing is rendered.
    QVERIFY(!m.previewPane().busyLabel()->isVisible());
    // White with a black outline is the look of the idle indicator.
    QCOMPARE(m.previewPane().busyIndicator()->brushColor(), kWhite);
    QCOMPARE(m.previewPane().busyIndicator()->penColor(), kBlack);
    // A width of 0 means that no image has been rendered yet; opening a file makes it greater than
    // 0.
    QCOMPARE(m.workspace.renderer.imageWidth(), 0);
    QVERIFY(m.command(CommandId::NoAntialias)->isChecked());
    QVERIFY(!m.command(CommandId::Antialias2x2)->isChecked());
    QVERIFY(!m.command(CommandId::Antialias4x4)->isChecked());
    // The four choosers are looked at through pointers, so the objects in the window are checked
    // and not copies. Their custom colours start out white throughout.
    for (const ColorChooser* chooser : {&m.tileEditor().fillColorChooser, &m.tileEditor().textColorChooser, &m.tileEditor().frameColorChooser, &m.generalSettings().backgroundColorChooser})
        QCOMPARE(chooser->customColors, ColorChooser::filledWith(kWhite));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowLayoutTest::inputMethodOffInNumberBoxes()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // The text box has to keep the input method, since the tile texts are Japanese as well as
    // Latin.
    QVERIFY(m.tileEditor().textBox()->testAttribute(Qt::WA_InputMethodEnabled));
    for (QLineEdit* box : {m.tileEditor().heightBox(), m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()})
        QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));

    // An input method composes only where the focus object answers Qt::ImEnabled true: asked
    // as the input method asks it, through the application's input method and the focus widget.
    QVERIFY(f.activate());
    // The result is true only if both ways of asking say yes, and it comes with the hints the box
    // gave. The focus is set first because the second way asks whatever object has it at that
    // moment.
    const auto inputMethodTakes = [&m](QLineEdit* box) {
        box->setFocus();
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        // sendEvent delivers at once and the box writes its answers into the query, so they can be
        // read on the next line.
        QCoreApplication::sendEvent(box, &query);
        const bool answered = query.value(Qt::ImEnabled).toBool();
        const bool throughFocus = QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant()).toBool();
        return std::pair{answered && throughFocus, static_cast<Qt::InputMethodHints>(query.value(Qt::ImHints).toInt())};
    };
    // The text box is the counterpart to the number boxes: without a yes here, the no of the
    // others could simply come from a query that never works.
    QCOMPARE(inputMethodTakes(m.tileEditor().textBox()).first, true);
    for (QLineEdit* box : {m.tileEditor().heightBox(), m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()}) {
        const auto [takes, hints] = inputMethodTakes(box);
        QVERIFY2(!takes, qPrintable(box->objectName()));
        // The method is also called directly, since a no from the helper may come from either of
        // its two queries.
        QVERIFY(!box->inputMethodQuery(Qt::ImEnabled).toBool());
        // The hints are flags in one value, so each is tested on its own and further ones do no
        // harm.
        QVERIFY(hints & Qt::ImhLatinOnly);
        QVERIFY(hints & Qt::ImhPreferNumbers);
        QVERIFY(hints & Qt::ImhNoPredictiveText);
        // Typing still works without the input method: plain keys reach the box.
        box->clear();
        // The minus sign is part of the test: the boxes take it as typed and do not hold the user
        // to digits.
        QTest::keyClicks(box, QStringLiteral("-12"));
        QCOMPARE(box->text(), QStringLiteral("-12"));
    }
}

void WindowLayoutTest::keyboardOrder()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // Insert and Delete are greyed out, and so no stop, until a row is selected.
    f.addTile(QStringLiteral("A"));
    // With no row selected, Delete and Insert would drop out of the chain below and the comparison
    // would fail.
    m.tileListPanel().tileList()->selectRow(0);
    // This is the order of the design, not the order on the screen: Delete comes before Insert
    // although it stands below it, and the tile list follows the colour buttons. Of the three
    // radio buttons only the chosen one is a stop, and at the start this is the bottom one.
    const QList<QWidget*> expected = {m.tileEditor().textBox(),   m.tileEditor().heightBox(),  m.tileEditor().addButton(), m.tileEditor().fillColorButton(),      m.tileEditor().textColorButton(), m.tileListPanel().tileList(), m.tileEditor().invertBox(),
                                      m.generalSettings().fontButton(), m.generalSettings().marginBox(),  m.generalSettings().frameWidthBox(),   m.generalSettings().refreshButton(),      m.tileEditor().deleteButton(), m.tileEditor().insertButton(),  m.tileEditor().frameColorButton(),
                                      m.tileEditor().shapeBox(), m.generalSettings().cornerPercentBox(), m.tileEditor().bottomButton(), m.generalSettings().scalePercentBox(), m.generalSettings().backgroundColorButton()};
    // The widgets that Tab stops at, in the window's focus chain from textBox round to it again.
    QList<QWidget*> stops;
    // The chain is a ring, so the walk can begin at any stop. It begins at the text box because
    // that is the first one expected.
    QWidget* w = m.tileEditor().textBox();
    do {
        // A widget counts when its policy includes Tab, it is not hidden within the window and it
        // is enabled. Labels and greyed-out buttons fall away here, and so must the two radio
        // buttons that are not chosen.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&m) && w->isEnabled())
            stops << w;
        // The walk ends when it is back at the text box. It also ends after 20 stops, one more
        // than expected, so a chain with too many stops shows up as a difference in the lists.
        w = w->nextInFocusChain();
    } while (w != m.tileEditor().textBox() && stops.size() <= expected.size());
    QCOMPARE(stops, expected);
}

void WindowLayoutTest::radioGroupIsOneStopAtTheChosenButton()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // The corner percentage box is the stop just before the radio group, so a single Tab has to
    // land on the chosen button.
    m.generalSettings().cornerPercentBox()->setFocus();
    QTest::keyClick(m.generalSettings().cornerPercentBox(), Qt::Key_Tab);
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.tileEditor().bottomButton()));
    QTest::keyClick(m.tileEditor().bottomButton(), Qt::Key_Tab);
    // The next Tab leaves the group altogether and does not go through the other two buttons.
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.generalSettings().scalePercentBox()));

    QTest::mouseClick(m.tileEditor().topButton(), Qt::LeftButton);
    QVERIFY(m.tileEditor().topButton()->isChecked());
    QVERIFY(!m.tileEditor().middleButton()->isChecked() && !m.tileEditor().bottomButton()->isChecked());
    // The walk is repeated from the same box after the choice has moved, which shows that the stop
    // follows the chosen button and is not fixed to the bottom one.
    m.generalSettings().cornerPercentBox()->setFocus();
    QTest::keyClick(m.generalSettings().cornerPercentBox(), Qt::Key_Tab);
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.tileEditor().topButton()));
    // Inside the group the arrow keys move the choice.
    QTest::keyClick(m.tileEditor().topButton(), Qt::Key_Down);
    // The arrow key moves the focus and the check mark together, from the top button to the middle
    // one.
    QVERIFY(m.tileEditor().middleButton()->isChecked());
    QCOMPARE(m.focusWidget(), static_cast<QWidget*>(m.tileEditor().middleButton()));
}

void WindowLayoutTest::menu()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    // The & marks the letter that opens the menu, so the letters are compared along with the
    // words.
    QCOMPARE(menuTitles(m), (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                         QStringLiteral("表示(&V)"), QStringLiteral("画像設定(&G)")}));
    const QList<QAction*> file = m.menu(CommandMenu::File)->actions();
    // The size is checked before the entries are read by index.
    QCOMPARE(file.size(), 11);
    QCOMPARE(file[0], m.command(CommandId::New));
    QCOMPARE(file[1]->text(), QStringLiteral("テンプレートから新規作成"));
    // Saving to the open file and saving under a chosen name are two commands, and they stand next
    // to each other in this order.
    QCOMPARE(file[3], m.command(CommandId::SaveInPlace));
    QCOMPARE(file[4], m.command(CommandId::Save));
    QCOMPARE(file[5]->text(), QStringLiteral("テンプレートとして保存…"));
    QCOMPARE(m.command(CommandId::New)->text(), QStringLiteral("新規作成(&N)"));
    QCOMPARE(m.command(CommandId::Open)->text(), QStringLiteral("開く(&O)"));
    QCOMPARE(m.command(CommandId::SaveInPlace)->text(), QStringLiteral("上書き保存(&S)"));
    QCOMPARE(m.command(CommandId::Save)->text(), QStringLiteral("専用データ保存(&S)"));
    QCOMPARE(m.command(CommandId::Export)->text(), QStringLiteral("画像保存(&S)"));
    QVERIFY(file[7]->isSeparator());
    // A submenu appears in its parent as the action it supplies, so that action is what is
    // compared.
    QCOMPARE(file[8], m.projectFiles().recentFilesMenu()->menuAction());
    // The entry is found by its object name, which ties the position used in documentNames to the
    // name.
    QCOMPARE(file[9], m.findChild<QAction*>(QStringLiteral("N1")));
    QCOMPARE(m.command(CommandId::Exit)->text(), QStringLiteral("終了(&Q)"));
    QCOMPARE(m.menu(CommandMenu::Antialias)->title(), QStringLiteral("アンチエイリアス"));
    QCOMPARE(m.command(CommandId::NoAntialias)->text(), QStringLiteral("なし(高速)"));
    QCOMPARE(m.command(CommandId::Antialias2x2)->text(), QStringLiteral("4pxサンプル平均(中画質)"));
    QCOMPARE(m.command(CommandId::Antialias4x4)->text(), QStringLiteral("16pxサンプル平均(高画質)"));
    // The edit menu's template item follows 書式の貼り付け; 画像設定's check item follows the
    // anti-aliasing menu.
    const QList<QAction*> edit = m.menu(CommandMenu::Edit)->actions();
    const qsizetype pasteStyle = edit.indexOf(m.command(CommandId::PasteStyle));
    // indexOf gives -1 when the item is not in the menu, and the entry after it is read below, so
    // both ends are checked first.
    QVERIFY(pasteStyle >= 0 && pasteStyle + 1 < edit.size());
    QCOMPARE(edit[pasteStyle + 1]->text(), QStringLiteral("テンプレートを適用…"));
    const QList<QAction*> image = m.imageMenu()->actions();
    QCOMPARE(image.size(), 3);
    QCOMPARE(image[0], m.menu(CommandMenu::Antialias)->menuAction());
    QVERIFY(image[1]->isSeparator());
    QCOMPARE(image[2]->text(), QStringLiteral("背景を透明にする"));
    // The item is a switch that shows its state, unlike the commands that do something once.
    QVERIFY(image[2]->isCheckable());
    // The keys are written as text and parsed by QKeySequence, so the comparison is between key
    // combinations and not between spellings.
    const std::pair<QAction*, const char*> keys[] = {
        {m.command(CommandId::New), "Ctrl+N"}, {m.command(CommandId::Open), "Ctrl+O"}, {m.command(CommandId::SaveInPlace), "Ctrl+S"}, {m.command(CommandId::Save), "Ctrl+Shift+S"},
        {m.command(CommandId::Export), "Ctrl+E"}};
    for (const auto& [item, key] : keys)
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromLatin1(key)));
    // These commands are meant to have no key; one given to them later has to be taken out of this
    // list.
    for (QAction* item : {m.command(CommandId::Exit), m.command(CommandId::NoAntialias), m.command(CommandId::Antialias2x2),
                          m.command(CommandId::Antialias4x4), m.command(CommandId::NewFromTemplate),
                          m.command(CommandId::SaveAsTemplate), m.command(CommandId::ApplyTemplate),
                          m.command(CommandId::TransparentBackground)})
        QVERIFY(item->shortcut().isEmpty());
}

void WindowLayoutTest::antialiasItemsAreOneExclusiveGroup()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // At the start no anti-aliasing is chosen, so this first choice also has to clear that item.
    m.command(CommandId::Antialias4x4)->trigger();
    QVERIFY(m.command(CommandId::Antialias4x4)->isChecked());
    QVERIFY(!m.command(CommandId::NoAntialias)->isChecked());
    m.command(CommandId::Antialias4x4)->trigger(); // choosing the checked item changes nothing
    QVERIFY(m.command(CommandId::Antialias4x4)->isChecked());
    // Two items are checked as cleared, since the choice must leave exactly one of the three
    // marked.
    m.command(CommandId::Antialias2x2)->trigger();
    QVERIFY(m.command(CommandId::Antialias2x2)->isChecked());
    QVERIFY(!m.command(CommandId::Antialias4x4)->isChecked() && !m.command(CommandId::NoAntialias)->isChecked());
    // The quality of the rendering is no part of the project, so choosing it does not make the
    // document modified.
    QVERIFY(!m.workspace.modified);
}

void WindowLayoutTest::panelFollowsTheRightEdgeOnly()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // The place is remembered before the resize, so the box is compared with itself and not with
    // the design once more.
    const QRect edit1 = m.tileEditor().textBox()->geometry();
    m.resize(m.width() + 100, m.height() + 50);
    // The resize reaches the controls through events, so these are handled before the geometry is
    // read.
    QApplication::processEvents();
    // The window grew by 100 x 50. The panel takes the width, 682 + 100 = 782, and keeps its
    // height of 121, and the area inside it goes from 678 to 778 in the same way.
    QCOMPARE(m.previewPane().previewPanel()->geometry(), QRect(8, 8, 782, 121));
    QCOMPARE(m.previewPane().previewArea()->geometry(), QRect(2, 2, 778, 117));
    // The picture behind the preview has to grow with the widget, or the new strip on the right
    // would have nothing to show.
    QCOMPARE(m.previewPane().previewArea()->canvas().width(), 778);
    QCOMPARE(m.tileEditor().textBox()->geometry(), edit1);
    // The rule runs nearly the full width of the design, yet it keeps its 681 when the window
    // grows.
    QCOMPARE(m.generalSettings().generalRule()->geometry(), QRect(8, 360, 681, 3));
}

void WindowLayoutTest::captionsFitTheirLabels()
{
    // The design's label sizes fit its captions in the window's font, to a pixel of the face
    // that stands in for it; a fallback face that measures wider would cut them off.
    WindowFixture f;
    // The labels are searched for and not listed, so one added later is measured too. The check
    // for an empty list keeps the test from passing with nothing to measure.
    const QList<QLabel*> labels = f.w().findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel* label : labels) {
        // A label without text has nothing that could be cut off.
        if (label->text().isEmpty())
            continue;
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        // One pixel over is allowed: a label 24 wide passes with a caption of 25 and fails with
        // 26. The message gives the caption with both widths.
        QVERIFY2(width <= label->width() + 1,
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(label->text()).arg(width).arg(label->width())));
    }
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
