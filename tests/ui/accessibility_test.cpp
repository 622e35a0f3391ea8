// The window as a screen reader meets it: every control named, the colour buttons telling
// their colours, the tile list's rows telling their tiles the same way after Add and after
// Open, the preview telling the strip, the decorations left out, and a row focused only while
// the list has the focus.
#include "accessible_tree.h"
#include "window_test_support.h"

#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace pelvoran;

namespace {

// An object without a node gives a shared empty node, so a comparison fails on its value instead
// of reading through null. The reference otherwise belongs to the tree passed in and must not
// outlive it.
const AccessibleNode& node(const std::vector<AccessibleNode>& tree, const QObject* object)
{
    static const AccessibleNode missing;
    const AccessibleNode* found = nodeOf(tree, object);
    return found ? *found : missing;
}

// The list's rows, as the tree holds them, below the list's node.
std::vector<AccessibleNode> rowsOf(const std::vector<AccessibleNode>& tree, const QObject* list)
{
    // The tree is flat, each node followed by its descendants at greater depths. With the list at
    // depth 2 and the nodes after it at 3, 3, 2, the two at 3 are taken and the walk stops at the
    // next 2. An object the tree does not hold gives no rows.
    std::vector<AccessibleNode> rows;
    for (size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].object != list)
            continue;
        for (size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
            rows.push_back(tree[j]);
    }
    return rows;
}

// Asks the live list on each call, so a row reads as it is now, unlike the nodes of a tree walked
// earlier. Null when the list has no interface; the callers read through the result unchecked, so
// the row has to exist.
QAccessibleInterface* rowInterface(MainWindow& m, int row)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m.tileListPanel().tileList());
    return list ? list->child(row) : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. Every test makes its own
// window, so only the fonts and the folder are shared between them.
class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests; if the folder cannot be made, the failure here keeps the tests
    // from running.
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void everyControlHasItsName();
    void colourButtonsTellTheirColours();
    void decorationsAreLeftOut();
    void rowsTellTheirTileAfterAddAndAfterOpen();
    void previewTellsTheStrip();
    void rowIsFocusedOnlyWhileTheListHasTheFocus();

private:
    // Removed with its contents when the test object goes.
    QTemporaryDir dir;
};

void AccessibilityTest::everyControlHasItsName()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // Added before the tree is walked, so that the tree holds one row for the checks at the end.
    f.addTile(QStringLiteral("A"));
    const std::vector<AccessibleNode> tree = accessibleTree(&m);
    const std::pair<QWidget*, const char*> expected[] = {
        {m.tileEditor().textBox(), "文字"},
        {m.tileEditor().heightBox(), "高さ"},
        {m.generalSettings().marginBox(), "余白 (ピクセル)"},
        {m.generalSettings().frameWidthBox(), "枠幅 (ピクセル)"},
        {m.generalSettings().cornerPercentBox(), "角丸四角設定 (パーセント)"},
        {m.generalSettings().scalePercentBox(), "サイズ調整 (パーセント)"},
        {m.tileListPanel().tileList(), "文字一覧"},
        {m.previewPane().previewArea(), "プレビュー"},
        {m.tileEditor().styleSample(), "色の見本"},
        {m.tileEditor().invertBox(), "色の反転"},
        {m.tileEditor().addButton(), "追加"},
    };
    for (const auto& [control, name] : expected) {
        // Checked first so that a control missing from the tree is reported by its expected name,
        // not as a mismatch with an empty one.
        QVERIFY2(nodeOf(tree, control), name);
        QCOMPARE(node(tree, control).name, QString::fromUtf8(name));
    }
    QCOMPARE(node(tree, m.tileListPanel().tileList()).role, QAccessible::List);
    QCOMPARE(node(tree, m.previewPane().previewArea()).role, QAccessible::Graphic);

    // Each box is labelled by the label before it, for readers that follow the relation.
    const std::pair<QWidget*, const char*> labelled[] = {
        {m.tileEditor().textBox(), "文字"}, {m.tileEditor().heightBox(), "高さ"}, {m.tileEditor().shapeBox(), "スタイル"}, {m.generalSettings().marginBox(), "余白"},
        {m.generalSettings().scalePercentBox(), "サイズ調整"}, {m.tileListPanel().tileList(), "文字一覧"},
    };
    for (const auto& [control, label] : labelled) {
        // Each relation pairs an interface with the kind of relation, so first().first is the
        // label's own interface. Its text is shorter than the box's name where that adds the unit:
        // "余白" labels "余白 (ピクセル)". The size check returns on failure, which keeps first() off an
        // empty list.
        const auto relations = QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.first().first->text(QAccessible::Name), QString::fromUtf8(label));
    }
    // A drop-down list says its current item as its name on this platform: "スタイル" is its
    // label and its own accessible name.
    QCOMPARE(m.tileEditor().shapeBox()->accessibleName(), QStringLiteral("スタイル"));
    // The radio buttons stand in their group, which the tree holds whole.
    const AccessibleNode* top = nodeOf(tree, m.tileEditor().topButton());
    QVERIFY(top);
    QCOMPARE(top->name, QStringLiteral("上"));
    // Takes the first grouping in tree order; the depth check below then shows the button to be
    // one level under a group, not beside it.
    const auto group = std::find_if(tree.begin(), tree.end(), [](const AccessibleNode& n) { return n.role == QAccessible::Grouping; });
    QVERIFY(group != tree.end());
    QCOMPARE(group->name, QStringLiteral("垂直位置"));
    QCOMPARE(top->depth, group->depth + 1);
    // From here the live interfaces are followed up and down: parent, index and child must lead
    // back to the same object, or a reader moving through the group would lose its place.
    QAccessibleInterface* bottom = QAccessible::queryAccessibleInterface(m.tileEditor().bottomButton());
    QAccessibleInterface* groupNode = bottom->parent();
    QCOMPARE(groupNode->role(), QAccessible::Grouping);
    QCOMPARE(groupNode->childCount(), 3);
    QCOMPARE(groupNode->indexOfChild(bottom), 2);
    QCOMPARE(groupNode->child(2), bottom);
    // The bottom button is chosen at the start, so the press below has a change to make.
    QVERIFY(bottom->state().checked && !groupNode->child(0)->state().checked);
    QCOMPARE(groupNode->parent()->child(groupNode->parent()->indexOfChild(groupNode)), groupNode);
    // Pressing a button through its interface chooses it.
    groupNode->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(m.tileEditor().topButton()->isChecked());

    // These rows come from the tree walked before the press. Only a name of some kind is asked for
    // here; its wording is compared in rowsTellTheirTileAfterAddAndAfterOpen().
    const std::vector<AccessibleNode> rows = rowsOf(tree, m.tileListPanel().tileList());
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].role, QAccessible::ListItem);
    QVERIFY(!rows[0].name.isEmpty());
}

void AccessibilityTest::colourButtonsTellTheirColours()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const std::vector<AccessibleNode> tree = accessibleTree(&m);
    QCOMPARE(node(tree, m.tileEditor().fillColorButton()).name, QStringLiteral("塗りの色"));
    QCOMPARE(node(tree, m.tileEditor().fillColorButton()).description, QStringLiteral("白"));
    QCOMPARE(node(tree, m.tileEditor().textColorButton()).name, QStringLiteral("文字の色"));
    // White is told by name, a colour without one by its parts. The default text colour 10485760
    // is 160 * 65536, with blue in the high byte, hence 0, 0, 160.
    QCOMPARE(node(tree, m.tileEditor().textColorButton()).description, QStringLiteral("RGB 0, 0, 160"));
    QCOMPARE(node(tree, m.tileEditor().frameColorButton()).name, QStringLiteral("枠の色"));
    QCOMPARE(node(tree, m.generalSettings().backgroundColorButton()).description, QStringLiteral("白"));

    // The captions stay as they are.
    QCOMPARE(m.tileEditor().fillColorButton()->text(), QStringLiteral("背景"));
    QCOMPARE(m.tileEditor().textColorButton()->text(), QStringLiteral("文字"));
    QCOMPARE(m.tileEditor().frameColorButton()->text(), QStringLiteral("枠"));

    // The answers stand in the order of the clicks: red goes to the frame, 1, 2, 3 to the strip's
    // background.
    f.dialogs.colorAnswers = {ColorChoice{colorOf(255, 0, 0), ColorChooser::filledWith(kWhite)},
                              ColorChoice{colorOf(1, 2, 3), ColorChooser::filledWith(kWhite)}};
    f.click(m.tileEditor().frameColorButton());
    f.click(m.generalSettings().backgroundColorButton());
    // Walked again, since the first tree was taken before the colours changed.
    const std::vector<AccessibleNode> after = accessibleTree(&m);
    QCOMPARE(node(after, m.tileEditor().frameColorButton()).description, QStringLiteral("赤"));
    // Only the frame was changed, so the fill is still told as white.
    QCOMPARE(node(after, m.tileEditor().styleSample()).description, QStringLiteral("塗りの色 白、枠の色 赤"));
    QCOMPARE(node(after, m.generalSettings().backgroundColorButton()).description, QStringLiteral("RGB 1, 2, 3"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void AccessibilityTest::decorationsAreLeftOut()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const std::vector<AccessibleNode> tree = accessibleTree(&m);
    // The list's type is written out because the widgets are of different classes, which have only
    // QWidget in common here.
    for (QWidget* decoration : std::initializer_list<QWidget*>{m.tileListPanel().tileListRule(), m.tileEditor().styleRule(), m.tileEditor().operationsRule(),
                                                               m.generalSettings().generalRule(), m.previewPane().busyIndicator(), m.previewPane().previewPanel()})
        QVERIFY2(!nodeOf(tree, decoration), qPrintable(decoration->objectName()));
    // No control is an empty frame: every control of the client area has a name, and the tree
    // stays whole: every child names its parent, which counts it.
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(m.controlsArea());
    // Only the direct children are walked. Index and parent are checked both ways, so leaving a
    // decoration out must not leave a gap in the numbering.
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(roleName(child->role())));
        QCOMPARE(child->parent(), client);
        QCOMPARE(client->indexOfChild(child), i);
    }
    // childAt() takes screen coordinates, so a point just inside the preview is mapped to them
    // first. It must find the preview itself.
    QCOMPARE(client->childAt(m.previewPane().previewArea()->mapToGlobal(QPoint(5, 5)).x(), m.previewPane().previewArea()->mapToGlobal(QPoint(5, 5)).y()),
             QAccessible::queryAccessibleInterface(m.previewPane().previewArea()));
}

void AccessibilityTest::rowsTellTheirTileAfterAddAndAfterOpen()
{
    // One text serves both halves of the test, so a tile made by hand and the same tile read from
    // a file cannot come to be told differently.
    const QString spoken =
        QStringLiteral("A、高さ 24、文字の色 白、塗りの色 赤、枠の色 RGB 0, 0, 160、円、垂直位置 上、色の反転 あり");
    WindowFixture f;
    MainWindow& m = f.w();
    // Red answers the click on the fill colour, white the one on the text colour. The frame keeps
    // its default, told as RGB 0, 0, 160.
    f.dialogs.colorAnswers = {ColorChoice{colorOf(255, 0, 0), ColorChooser::filledWith(kWhite)},
                              ColorChoice{kWhite, ColorChooser::filledWith(kWhite)}};
    f.click(m.tileEditor().fillColorButton());
    f.click(m.tileEditor().textColorButton());
    m.tileEditor().heightBox()->setText(QStringLiteral("24"));
    m.tileEditor().invertBox()->setChecked(true);
    m.tileEditor().shapeBox()->setCurrentIndex(2);
    m.tileEditor().topButton()->setChecked(true);
    f.addTile(QStringLiteral("A"));
    QCOMPARE(rowInterface(m, 0)->text(QAccessible::Name), spoken);

    // The same tile from a file, whose list entry is the bare text; a colour that is no integer
    // is said as stored, a shape and a position as drawn.
    const QString path = dir.filePath(QStringLiteral("two.pvd"));
    // After the header and the settings each line is one attribute, with one entry per tile. The
    // first column repeats the tile above: 255 is red, as red is the low byte, -1 is inverted,
    // shape 2 the circle and position 1 the top. The second has abc as fill, 9 as shape and x as
    // position.
    writeProjectFile(QFile::encodeName(path).toStdString(),
                     {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A,山", "24,30", "-1,0", "16777215,10485760",
                      "255,abc", "10485760,0", "2,9", "1,x"});
    f.openAnsweringYes(path);
    // Two rows, not three: the file's tiles replace the one added above.
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 2);
    QCOMPARE(rowInterface(m, 0)->text(QAccessible::Name), spoken);
    // The fill is told as the stored abc, while shape 9 is told as the plain rectangle and
    // position x as the bottom. Frame colour 0 is black.
    QCOMPARE(rowInterface(m, 1)->text(QAccessible::Name),
             QStringLiteral("山、高さ 30、文字の色 RGB 0, 0, 160、塗りの色 abc、枠の色 黒、通常四角、垂直位置 下、色の反転 なし"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void AccessibilityTest::previewTellsTheStrip()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.previewPane().previewArea()->accessibleDescription(), QStringLiteral("画像なし、文字 0 個、選択なし"));
    f.addTile(QStringLiteral("A"));
    const QString oneTile = m.previewPane().previewArea()->accessibleDescription();
    QCOMPARE(oneTile, QStringLiteral("幅 %1、高さ %2 ピクセル、文字 1 個、選択なし")
                          .arg(m.previewPane().previewArea()->stripWidth())
                          .arg(m.previewPane().previewArea()->stripHeight()));
    // The text above is built from the same two getters, so it would also match a strip of width
    // 0; this rules that out.
    QVERIFY(m.previewPane().previewArea()->stripWidth() > 0);
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.previewPane().previewArea()->accessibleDescription() != oneTile);
    QVERIFY(m.previewPane().previewArea()->accessibleDescription().contains(QStringLiteral("文字 2 個")));
    // Rows count from 0, the description from 1: row 1 is told as the second.
    m.tileListPanel().tileList()->selectRow(1);
    QVERIFY(m.previewPane().previewArea()->accessibleDescription().endsWith(QStringLiteral("選択 2 番目「B」")));
    // A tree walked now says the same.
    QCOMPARE(node(accessibleTree(&m), m.previewPane().previewArea()).description, m.previewPane().previewArea()->accessibleDescription());
}

void AccessibilityTest::rowIsFocusedOnlyWhileTheListHasTheFocus()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    // A widget has the focus only in an active window, so without this the checks below could not
    // hold.
    QVERIFY(f.activate());
    m.tileListPanel().tileList()->setFocus();
    m.tileListPanel().tileList()->selectRow(1);
    QVERIFY(m.tileListPanel().tileList()->hasFocus());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m.tileListPanel().tileList());
    QVERIFY(rowInterface(m, 1)->state().focused);
    QVERIFY(rowInterface(m, 1)->state().selected);
    QVERIFY(!rowInterface(m, 0)->state().focused);
    // Compared by pointer: the list must give one and the same interface for a row, whether it is
    // reached as the focused child or by its index.
    QCOMPARE(list->focusChild(), rowInterface(m, 1));
    QCOMPARE(list->indexOfChild(rowInterface(m, 1)), 1);

    // Moving the focus away must take only the focused state from the row. The selection stays, so
    // a reader can still tell which tile is chosen.
    m.tileEditor().insertButton()->setFocus();
    QVERIFY(!m.tileListPanel().tileList()->hasFocus());
    QVERIFY(!rowInterface(m, 1)->state().focused);
    QVERIFY(rowInterface(m, 1)->state().selected);
    QCOMPARE(list->focusChild(), nullptr);
}

// Makes the application object that the widgets need and runs the slots. The .moc is included
// below because a Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
