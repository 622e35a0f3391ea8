// Undo and redo from the window: one step per command, the document, the strip's pixels and
// Modified after each undo and redo, the clean point of Save, a fresh history after New and
// Open, the edit menu's items and keys, and the text boxes' own typing undo.
#include "window_test_support.h"

#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/surface_image.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

namespace {

// What the user sees of the document after a step.
struct Seen {
    // A full copy by value, so later commands on the live document cannot reach a snapshot that
    // has already been taken.
    TileDocument document;
    // Texts of the margin, frame width, corner percent and scale percent boxes, in that order.
    // They are compared apart from the document because an undo has to put the old text back into
    // the box as well.
    QStringList boxes;
    ColorValue background;
    QImage strip;     // the result bitmap
    QImage preview;   // the preview area as painted
    bool modified;
};

// Call it once posted events have run if the step relies on any, since it reads the widgets and
// bitmaps as they stand at that moment.
Seen seen(MainWindow& m)
{
    // QImage::copy() gives both images pixels of their own, so a snapshot stays as it was whatever
    // later renders do to the bitmap and the canvas.
    return Seen{m.workspace.document,
                {m.generalSettings().marginBox()->text(), m.generalSettings().frameWidthBox()->text(), m.generalSettings().cornerPercentBox()->text(), m.generalSettings().scalePercentBox()->text()},
                m.generalSettings().backgroundColorChooser.color,
                surfaceImage(m.workspace.renderer.resultBitmap()).copy(),
                surfaceImage(m.previewPane().previewArea()->canvas()).copy(),
                m.workspace.modified};
}

// A failed check returns from this function only, not from the test that called it. A caller that
// must stop or report has to ask QTest::currentTestFailed() itself.
void compareSeen(const Seen& actual, const Seen& expected)
{
    QVERIFY(actual.document == expected.document);
    QCOMPARE(actual.boxes, expected.boxes);
    QCOMPARE(actual.background, expected.background);
    QCOMPARE(actual.strip, expected.strip);
    QCOMPARE(actual.preview, expected.preview);
    QCOMPARE(actual.modified, expected.modified);
}

// The item's caption as the menu shows it, mnemonic marker removed.
QString shown(const QAction* item) { return QString(item->text()).remove(QStringLiteral("(&U)")).remove(QStringLiteral("(&R)")); }

struct Case {
    const char* name;         // the command's name in the edit menu
    // Runs on a saved strip of A, B and C with row 1 selected, and has to leave exactly one new
    // step in the history.
    std::function<void(WindowFixture&)> action;
};

} // namespace

// Every test builds a WindowFixture of its own, so no history or document passes from one test to
// the next. The temporary directory is the one thing they share, which is why each test that saves
// uses its own file name.
class WindowUndoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        // A failure in initTestCase keeps the tests from running, so none of them has to check the
        // directory again.
        QVERIFY(dir.isValid());
    }

    void eachCommandIsUndoneAndRedoneAsOneStep();
    void saveMarksTheCleanPoint();
    void newAndOpenStartAFreshHistory();
    void aFailedCommandLeavesNoStep();
    void theOldestStepsBeyondTheLimitAreDropped();
    void menuItemsNameTheCommandAndFollowTheHistory();
    void keysUndoTheCommandUnlessTheTextBoxHasTypingOfItsOwn();
    void aBoxEditedWhenTheWindowGoesIsNoStep();

private:
    QTemporaryDir dir;
};

void WindowUndoTest::eachCommandIsUndoneAndRedoneAsOneStep()
{
    // Differs from the background a new document starts with, so the colour case makes a visible
    // change.
    const ColorValue green = colorOf(0, 200, 0);
    const std::vector<Case> cases = {
        {"追加", [](WindowFixture& f) { f.addTile(QStringLiteral("D")); }},
        {"挿入",
         [](WindowFixture& f) {
             // With row 1 selected, the new tile goes in front of B and the strip becomes A, X, B,
             // C.
             f.w().tileEditor().textBox()->setText(QStringLiteral("X"));
             f.click(f.w().tileEditor().insertButton());
         }},
        {"削除", [](WindowFixture& f) { f.click(f.w().tileEditor().deleteButton()); }},
        {"置き換え",
         [](WindowFixture& f) {
             // The text and the invert box both change before the command runs, yet the
             // replacement has to count as a single step.
             f.w().tileEditor().textBox()->setText(QStringLiteral("R"));
             f.w().tileEditor().invertBox()->setChecked(true);
             f.w().command(CommandId::ReplaceTile)->trigger();
         }},
        {"上へ移動", [](WindowFixture& f) { f.w().command(CommandId::MoveUp)->trigger(); }},
        {"下へ移動", [](WindowFixture& f) { f.w().command(CommandId::MoveDown)->trigger(); }},
        {"移動", [](WindowFixture& f) { f.w().tileCommands().moveTile(0, 2, QStringLiteral("移動")); }},
        {"背景色変更",
         [green](WindowFixture& f) {
             // The answer has to be in place before the click, because the click itself opens the
             // chooser that takes it.
             f.dialogs.colorAnswers = {ColorChoice{green, ColorChooser::filledWith(kWhite)}};
             f.click(f.w().generalSettings().backgroundColorButton());
         }},
        {"余白",
         [](WindowFixture& f) {
             f.w().generalSettings().marginBox()->setText(QStringLiteral("12"));
             // Return finishes the edit.
             QTest::keyClick(f.w().generalSettings().marginBox(), Qt::Key_Return);
         }},
        {"サイズ調整",
         [](WindowFixture& f) {
             // Focus changes reach the boxes only in an active window. A failure here leaves just
             // this lambda, and the checks in the loop below still run.
             QVERIFY(f.activate());
             f.w().generalSettings().scalePercentBox()->setFocus();
             f.w().generalSettings().scalePercentBox()->setText(QStringLiteral("150"));
             // Leaving the box finishes the edit.
             f.w().tileEditor().textBox()->setFocus();
         }},
    };
    // A new window for each case keeps the step counts and the selection independent of the cases
    // before it.
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        WindowFixture f;
        MainWindow& m = f.w();
        for (const char* text : {"A", "B", "C"})
            f.addTile(QString::fromUtf8(text));
        // The middle one of three rows can move both up and down. At either end one of the two
        // move commands would be disabled, and triggering a disabled action does nothing.
        m.tileListPanel().tileList()->selectRow(1);
        const QString path = dir.filePath(QStringLiteral("three.pvd"));
        // Saving makes this state the clean point, so `before` has modified false and each undo
        // below must bring that false back.
        f.dialogs.saveAnswers = {FileChoice{path, 1}};
        m.command(CommandId::Save)->trigger();
        QVERIFY(!m.workspace.modified);
        const Seen before = seen(m);
        const int stepsBefore = m.history().stack().count();

        c.action(f);
        QApplication::processEvents();
        QCOMPARE(f.dialogs.errors, QStringList());
        const Seen after = seen(m);
        // Guards against an action that did nothing, for which the undo and redo comparisons would
        // pass without proving anything.
        QVERIFY2(!(after.document == before.document) || after.boxes != before.boxes
                     || after.background != before.background,
                 c.name);
        QVERIFY2(after.modified, c.name);
        // Counting the steps catches a command that records its change in two parts, which a
        // single undo would only half take back.
        QCOMPARE(m.history().stack().count(), stepsBefore + 1);
        QCOMPARE(shown(m.command(CommandId::Undo)), QStringLiteral("元に戻す: ") + name);
        // The attribute lists run parallel to the tiles, one entry per tile, so a command that
        // forgets one of them shows up here as a differing count.
        for (const StringList* list : after.document.attributeLists())
            QCOMPARE(list->count(), after.document.tileCount());

        m.command(CommandId::Undo)->trigger();
        compareSeen(seen(m), before);
        QCOMPARE(shown(m.command(CommandId::Redo)), QStringLiteral("やり直し: ") + name);
        // The list's model is checked apart from the document, because compareSeen does not look
        // at the rows the list shows.
        QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), before.document.tileCount());
        m.command(CommandId::Redo)->trigger();
        compareSeen(seen(m), after);
        QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), after.document.tileCount());
        // A second undo shows that the redo left the step fit to be undone again, not merely that
        // it restored the right picture.
        m.command(CommandId::Undo)->trigger();
        compareSeen(seen(m), before);
        // Failures inside compareSeen let the loop come this far, so the case is named here. The
        // QVERIFY2 checks above carry the name themselves.
        if (QTest::currentTestFailed())
            qWarning("in the case %s", c.name);
    }
}

// The saved state is the one with A alone. Adding B leaves it, one undo returns to it, a second
// undo goes past it to the empty strip, and a redo comes back. Modified follows the position in
// the history, not the number of changes made.
void WindowUndoTest::saveMarksTheCleanPoint()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.dialogs.saveAnswers = {FileChoice{dir.filePath(QStringLiteral("clean.pvd")), 1}};
    m.command(CommandId::Save)->trigger();
    QVERIFY(!m.workspace.modified);
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.workspace.modified);
    m.command(CommandId::Undo)->trigger();
    QVERIFY(!m.workspace.modified);   // back at the saved state
    m.command(CommandId::Undo)->trigger();
    QVERIFY(m.workspace.modified);    // before it: unsaved again
    QCOMPARE(m.workspace.document.tileCount(), 0);
    m.command(CommandId::Redo)->trigger();
    QVERIFY(!m.workspace.modified);
    // Closing at the clean point asks nothing; one step away it asks.
    m.command(CommandId::Redo)->trigger();
    // Answering no to the question has to keep the window open, so close() returns false and one
    // question is on record.
    f.dialogs.yesNoAnswers = {false};
    QVERIFY(!m.close());
    QCOMPARE(f.dialogs.questions.size(), 1);
    // Takes B away again and so returns to the saved state. The question count staying at 1 shows
    // that this close asked nothing.
    m.command(CommandId::Undo)->trigger();
    QVERIFY(m.close());
    QCOMPARE(f.dialogs.questions.size(), 1);
}

// The file holds A and B, while C and D are added later and never saved. That way a tile count of
// 2 after opening can only come from the file.
void WindowUndoTest::newAndOpenStartAFreshHistory()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    const QString path = dir.filePath(QStringLiteral("fresh.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Save)->trigger();
    f.addTile(QStringLiteral("C"));

    // C is unsaved, so New asks before it drops the document, and the yes lets it go on.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY(!m.command(CommandId::Undo)->isEnabled());
    QVERIFY(!m.command(CommandId::Redo)->isEnabled());
    QCOMPARE(m.history().stack().count(), 0);
    QVERIFY(!m.workspace.modified);
    // Undo is disabled here, so the trigger must have no effect. A history left over from before
    // New would bring tiles back into the empty document.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 0);

    f.addTile(QStringLiteral("D"));
    f.openAnsweringYes(path);
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(m.history().stack().count(), 0);
    QVERIFY(!m.command(CommandId::Undo)->isEnabled());
    QVERIFY(!m.workspace.modified);
    // The history goes on from the loaded document.
    f.addTile(QStringLiteral("E"));
    // Undoing E ends at the loaded document and its clean point. Steps from before the file was
    // opened must not be reachable from here.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A", "B"}));
    QVERIFY(!m.workspace.modified);
}

// With N for the limit, the Add and N + 5 box edits make N + 6 steps, of which the newest N are
// kept. The six oldest go: the Add and the margins 0 to 4. Undoing all the rest therefore stops at
// margin 4.
void WindowUndoTest::theOldestStepsBeyondTheLimitAreDropped()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    for (int i = 0; i < EditHistory::kStepLimit + 5; ++i) {
        m.generalSettings().marginBox()->setText(QString::number(i));
        // Closes the edit as a step of its own without Return or a change of focus, so each value
        // in the loop counts once.
        m.history().recordBoxEdits();
    }
    QCOMPARE(m.history().stack().count(), EditHistory::kStepLimit);
    while (m.command(CommandId::Undo)->isEnabled())
        m.command(CommandId::Undo)->trigger();
    // The Add and the first five box edits are gone; Modified stays set, the clean point with them.
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("4"));
    // The tile stays, because the step that added it is no longer there to be undone.
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QVERIFY(m.workspace.modified);
}

void WindowUndoTest::aFailedCommandLeavesNoStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const int steps = m.history().stack().count();
    // Refused text, Insert without a selection, a render that fails: no step.
    m.tileEditor().textBox()->setText(QStringLiteral("한"));
    f.click(m.tileEditor().addButton());
    m.tileEditor().textBox()->setText(QStringLiteral("B"));
    // Called directly, since the menu item is disabled while no row is selected and triggering it
    // would not reach the method.
    m.tileCommands().insertTile();
    QCOMPARE(m.history().stack().count(), steps);
    // Puts a height that is not a number straight into the document, past the history, so that the
    // render of the next Add fails.
    m.workspace.document.heightList.set(0, std::string(1, 'x'));
    f.addTile(QStringLiteral("C"));
    // One error is reported and the step count is unchanged, so a command whose render fails must
    // not leave its step behind.
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(m.history().stack().count(), steps);
}

void WindowUndoTest::menuItemsNameTheCommandAndFollowTheHistory()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(menuTitles(m), (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                         QStringLiteral("表示(&V)"), QStringLiteral("画像設定(&G)")}));
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す(&U)"));
    QCOMPARE(m.command(CommandId::Redo)->text(), QStringLiteral("やり直し(&R)"));
    QVERIFY(!m.command(CommandId::Undo)->isEnabled() && !m.command(CommandId::Redo)->isEnabled());
    QCOMPARE(m.command(CommandId::Undo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // The order counts in this comparison: Ctrl+Shift+Z is the primary key and Ctrl+Y the
    // alternative.
    QCOMPARE(m.command(CommandId::Redo)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));

    f.addTile(QStringLiteral("A"));
    // The step's name stands between the command's name and the mnemonic, and disappears again
    // once nothing is left to undo.
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 追加(&U)"));
    QVERIFY(m.command(CommandId::Undo)->isEnabled() && !m.command(CommandId::Redo)->isEnabled());
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す(&U)"));
    QCOMPARE(m.command(CommandId::Redo)->text(), QStringLiteral("やり直し: 追加(&R)"));
    // A new command ends what could be redone.
    f.addTile(QStringLiteral("B"));
    QVERIFY(!m.command(CommandId::Redo)->isEnabled());
}

void WindowUndoTest::keysUndoTheCommandUnlessTheTextBoxHasTypingOfItsOwn()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.typeIntoTextBox(QStringLiteral("A"));
    f.typeIntoTextBox(QStringLiteral("B"));
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A", "B"}));
    // The box is empty after each Add, and those earlier texts must not count as typing that
    // Ctrl+Z could bring back.
    QCOMPARE(m.tileEditor().textBox()->text(), QString());

    // Typed but not added: Ctrl+Z takes back the typing first.
    QTest::keyClicks(m.tileEditor().textBox(), QStringLiteral("C"));
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QCOMPARE(m.workspace.document.tileCount(), 2);
    // Nothing of its own left: the command goes.
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    // Redo, likewise: the box's own first (the typing), then the command.
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("C"));
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_Z, Qt::ControlModifier);
    // Sends Redo's second key to the tile list, which has no typing history of its own to stand in
    // the way.
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QVERIFY(m.workspace.modified);
}

// The typed 7 is never finished with Return or by leaving the box, so the edit is still open when
// the window is destroyed.
void WindowUndoTest::aBoxEditedWhenTheWindowGoesIsNoStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    m.generalSettings().frameWidthBox()->setFocus();
    QTest::keyClicks(m.generalSettings().frameWidthBox(), QStringLiteral("7"));
    QVERIFY(m.generalSettings().frameWidthBox()->hasFocus());
    // The box loses the focus while the window is destroyed, after its history.
    f.window.reset();
    // Nothing is compared here: the test passes if the late loss of focus does no harm. From the
    // reset on, m refers to a destroyed window and must not be used.
    QApplication::processEvents();
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(WindowUndoTest)
#include "window_undo_test.moc"
