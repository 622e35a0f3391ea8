// Commands over several tiles in the window: a phrase split into tiles (added with Shift+Return
// in the text box or from the edit menu, inserted before the selected row), a character CP932
// cannot hold refused, and a tile's style copied onto another and into the controls, each one
// undoable step.
#include "tile_builder.h"
#include "window_test_support.h"

#include "document/cp932.h"
#include "ui/edit_history.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace pelvoran;

namespace {

// Converts entry by entry and keeps the order, so that a list written in UTF-8 here can be
// compared directly with the document's lists, which hold CP932.
std::vector<std::string> cpEach(const std::vector<const char*>& utf8)
{
    std::vector<std::string> texts;
    for (const char* t : utf8)
        texts.push_back(cp(t));
    return texts;
}

} // namespace

// Each test builds its own window, sets the style controls, adds tiles and then runs a command by
// key or by menu action. The results are read from the document's parallel lists, where one index
// across all lists is one tile, and from the undo stack, whose count shows how many steps the
// commands made. Since that count includes the tiles added as preparation, a change to the setup
// of a test also changes the counts it expects.
class WindowPhrasesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void shiftReturnSplitsThePhraseIntoTilesOfTheNextStyleAsOneStep();
    void insertPutsThePhraseBeforeTheSelectedTile();
    void aCharacterCp932CannotHoldIsRefusedAndNothingIsAdded();
    void aCopiedStyleIsPastedOntoTheSelectedTileAndTheControls();
    void aPasteOntoSeveralSelectedTilesIsOneStep();
};

void WindowPhrasesTest::shiftReturnSplitsThePhraseIntoTilesOfTheNextStyleAsOneStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("前"));
    // Clears the modified state left by the first tile, so that the check further down shows the
    // phrase itself setting it.
    m.history().markSaved();
    m.tileEditor().heightBox()->setText(QStringLiteral("24"));
    m.tileEditor().invertBox()->setChecked(true);
    m.tileEditor().shapeBox()->setCurrentIndex(2);
    m.tileEditor().textBox()->setFocus();
    // Holds blanks at both ends, an ideographic space and a half-width ｶ with its separate voicing
    // mark. The blanks yield no tile and the mark becomes one of its own, which makes ten new
    // tiles after 前.
    m.tileEditor().textBox()->setText(QStringLiteral(" 第1話　はじまり ｶﾞA "));
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Return, Qt::ShiftModifier);

    const TileDocument& d = m.workspace.document;
    QCOMPARE(d.textList.items(), cpEach({"前", "第", "1", "話", "は", "じ", "ま", "り", "ｶ", "ﾞ", "A"}));
    // Starts at 1 because tile 0 was added before the style was changed.
    for (int i = 1; i < d.tileCount(); ++i) {
        QCOMPARE(d.heightList.at(i), std::string("24"));
        QCOMPARE(d.invertList.at(i), std::string("-1"));
        QCOMPARE(d.shapeList.at(i), std::string("2"));
        // The display entry is built from the other values: ■ for an inverted tile, the text, then
        // the height in brackets, as in "■第 (24)".
        QCOMPARE(d.displayList.at(i), cp("■") + d.textList.at(i) + " (24)");
    }
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QVERIFY(m.workspace.modified);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 11);
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 文字列を分けて追加(&U)"));
    QVERIFY(m.workspace.renderer.imageWidth() > 0);

    // One undo takes back all ten tiles, from 11 to 1, and the list view has to follow the
    // document.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(d.tileCount(), 1);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 1);
    m.command(CommandId::Redo)->trigger();
    QCOMPARE(d.tileCount(), 11);

    // The menu item does the same, and so does Shift+Enter on the keypad.
    m.tileEditor().textBox()->setText(QStringLiteral("ab"));
    m.command(CommandId::AddPhrase)->trigger();
    QCOMPARE(d.tileCount(), 13);
    m.tileEditor().textBox()->setText(QStringLiteral("cd"));
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QCOMPARE(d.tileCount(), 15);
    QCOMPARE(d.textList.at(14), std::string("d"));
    // A phrase of blanks alone adds nothing and is no step.
    m.tileEditor().textBox()->setText(QStringLiteral(" \u3000 "));
    m.command(CommandId::AddPhrase)->trigger();
    QCOMPARE(d.tileCount(), 15);
    // The four steps are the first tile, the long phrase, "ab" and "cd". Undo and redo move along
    // the stack without changing its count.
    QCOMPARE(m.history().stack().count(), 4);
    // Return alone still adds the whole text as one tile.
    m.tileEditor().textBox()->clear();
    f.typeIntoTextBox(QStringLiteral("xy"));
    QCOMPARE(d.textList.at(15), std::string("xy"));
}

void WindowPhrasesTest::insertPutsThePhraseBeforeTheSelectedTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    // Adding tiles leaves no row selected, and without one there is no place to insert before.
    QVERIFY(!m.command(CommandId::InsertPhrase)->isEnabled());
    m.tileListPanel().tileList()->selectRow(1);
    QVERIFY(m.command(CommandId::InsertPhrase)->isEnabled());
    m.tileEditor().textBox()->setText(QStringLiteral("山 川"));
    m.command(CommandId::InsertPhrase)->trigger();
    QCOMPARE(m.workspace.document.textList.items(), cpEach({"A", "山", "川", "B"}));
    QCOMPARE(m.workspace.document.displayList.at(2), cp("□川 (30)"));
    // The selection stays with B, which the two new tiles push from row 1 to row 3.
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 3);
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 文字列を分けて挿入(&U)"));
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.workspace.document.textList.items(), cpEach({"A", "B"}));
}

void WindowPhrasesTest::aCharacterCp932CannotHoldIsRefusedAndNothingIsAdded()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // The insert action needs a selected row; triggering a disabled QAction does nothing, and no
    // message would appear.
    m.tileListPanel().tileList()->selectRow(0);
    for (QAction* act : {m.command(CommandId::AddPhrase), m.command(CommandId::InsertPhrase)}) {
        f.dialogs.messages.clear();
        // 山 can be held in CP932 and stands before the character that cannot. It must not be added
        // either: a phrase goes in whole or not at all.
        m.tileEditor().textBox()->setText(QStringLiteral("山😀川"));
        act->trigger();
        QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("文字「😀」は Shift-JIS (CP932) で表せないため使えません。")});
        QCOMPARE(m.workspace.document.tileCount(), 1);
        // The text stays in the box, so the user can correct it instead of typing it again.
        QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("山😀川"));
        // The single step is the tile added at the start; a refusal leaves nothing to undo.
        QCOMPARE(m.history().stack().count(), 1);
    }
}

void WindowPhrasesTest::aCopiedStyleIsPastedOntoTheSelectedTileAndTheControls()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    // A gets a style that differs from that of B and C in height, inversion, shape and alignment,
    // so each pasted value can be told from the one it replaces.
    m.tileEditor().heightBox()->setText(QStringLiteral("44"));
    m.tileEditor().invertBox()->setChecked(true);
    m.tileEditor().shapeBox()->setCurrentIndex(3);
    m.tileEditor().topButton()->setChecked(true);
    f.addTile(QStringLiteral("A"));
    m.tileEditor().heightBox()->setText(QStringLiteral("30"));
    m.tileEditor().invertBox()->setChecked(false);
    m.tileEditor().shapeBox()->setCurrentIndex(0);
    m.tileEditor().bottomButton()->setChecked(true);
    f.addTile(QStringLiteral("B"));
    f.addTile(QStringLiteral("C"));
    const TileDocument& d = m.workspace.document;

    // Copying needs a selected tile and pasting needs a style copied before; at this point there
    // is neither.
    QVERIFY(!m.command(CommandId::CopyStyle)->isEnabled());
    QVERIFY(!m.command(CommandId::PasteStyle)->isEnabled());
    m.tileListPanel().tileList()->selectRow(0);
    m.tileListPanel().tileList()->setFocus();
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m.command(CommandId::PasteStyle)->isEnabled());
    QCOMPARE(m.history().stack().count(), 3); // copying is no step

    // Marked as saved after the copy, so that the modified flag checked below can come from the
    // paste alone.
    m.history().markSaved();
    QVERIFY(!m.workspace.modified);
    m.tileListPanel().tileList()->selectRow(2);
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The order is text, height, inversion, the three colours, shape, vertical alignment and
    // display entry. The text stays C, the alignment 1 is the top button's, and the display entry
    // is rebuilt from the new values.
    const std::vector<std::string> pasted = {"C", "44", "-1", d.textColorList.at(0), d.fillColorList.at(0),
                                             d.frameColorList.at(0), "3", "1", cp("■C (44)")};
    QCOMPARE(test::entriesOf(d, 2), pasted);
    // Row 1 was not selected and keeps its height.
    QCOMPARE(test::entriesOf(d, 1)[1], std::string("30"));
    QCOMPARE(styleInControls(m), (StyleInControls{QString(), QStringLiteral("44"), true, 3, 1}));
    QVERIFY(m.workspace.modified);
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 書式の貼り付け(&U)"));

    // Undo has to restore the display entry along with the height, or the list would go on showing
    // 44.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(test::entriesOf(d, 2)[1], std::string("30"));
    QCOMPARE(d.displayList.at(2), cp("□C (30)"));
}

void WindowPhrasesTest::aPasteOntoSeveralSelectedTilesIsOneStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.tileEditor().heightBox()->setText(QStringLiteral("50"));
    m.tileEditor().shapeBox()->setCurrentIndex(1);
    m.tileEditor().middleButton()->setChecked(true);
    f.addTile(QStringLiteral("A"));
    m.tileEditor().heightBox()->setText(QStringLiteral("30"));
    m.tileEditor().shapeBox()->setCurrentIndex(0);
    m.tileEditor().bottomButton()->setChecked(true);
    // Splits into B, C and D at rows 1 to 3, all with height 30 and shape 0, in a single step.
    m.tileEditor().textBox()->setText(QStringLiteral("BCD"));
    m.command(CommandId::AddPhrase)->trigger();
    const TileDocument& d = m.workspace.document;
    // A copy, because d is a reference and follows each change to the live document.
    const TileDocument before = d;

    m.tileListPanel().tileList()->selectRow(0);
    m.command(CommandId::CopyStyle)->trigger();
    // The rows are not adjacent, so a paste that filled the range between them would change row 2
    // and fail the comparison below.
    m.tileListPanel().tileList()->selectRows({1, 3});
    m.command(CommandId::PasteStyle)->trigger();
    for (const int row : {1, 3}) {
        QCOMPARE(d.heightList.at(row), std::string("50"));
        QCOMPARE(d.shapeList.at(row), std::string("1"));
        QCOMPARE(d.vAlignList.at(row), std::string("2"));
    }
    QCOMPARE(d.displayList.at(3), cp("□D (50)"));
    QCOMPARE(test::entriesOf(d, 2), test::entriesOf(before, 2));
    // Tile A, the phrase and the paste make three steps; one step for each pasted row would make
    // four.
    QCOMPARE(m.history().stack().count(), 3);

    m.command(CommandId::Undo)->trigger();
    // Compares the whole document, so a single undo must restore both rows in every list.
    QVERIFY(d == before);
    m.command(CommandId::Redo)->trigger();
    QCOMPARE(d.heightList.items(), (std::vector<std::string>{"50", "50", "30", "50"}));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(WindowPhrasesTest)
#include "window_phrases_test.moc"
