// Commands on several rows of the tile list: each on the first, the last, all and a
// non-contiguous set of rows, as one step whose undo and redo give back the project file's
// very bytes; the selection they leave; the mouse and keys that select several rows; the tile
// clipboard within a window, between two windows and from text typed by hand; the status bar.
#include "window_test_support.h"

#include "files/project_file.h"
#include "ui/edit_history.h"
#include "ui/tile_clipboard.h"
#include "ui/tile_list_view.h"
#include "ui/window_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace pelvoran;

namespace {

// The tile texts in order, one character each: "ABCDE".
QString texts(const MainWindow& m)
{
    QString joined;
    // The list holds CP932 bytes while fromStdString reads UTF-8; the two agree for the ASCII
    // letters these tests join.
    for (const std::string& text : m.workspace.document.textList.items())
        joined += QString::fromStdString(text);
    return joined;
}

// A window with the tiles A to E, the third one inverted.
void addFiveTiles(WindowFixture& f)
{
    // The invert box is set before each add because a new tile takes its style from the controls.
    // The inverted C is the marker that shows whether a tile's values travel with its text.
    for (const char* text : {"A", "B", "C", "D", "E"}) {
        f.w().tileEditor().invertBox()->setChecked(std::string(text) == "C");
        f.addTile(QString::fromLatin1(text));
    }
    // Left unchecked, so that tiles a test adds or replaces later are not inverted by accident.
    f.w().tileEditor().invertBox()->setChecked(false);
}

// One row of the command table. `command` picks the action and is also the expected undo text.
// `rows` must not be empty, as its first entry is read for the failure message; `selectedAfter`
// counts rows in the list as it is after the command.
struct RowsCase {
    const char* command;
    std::vector<int> rows;
    const char* after;              // the tile texts afterwards; "" for no tile
    std::vector<int> selectedAfter; // the rows selected afterwards
};

} // namespace

// Each test slot builds windows of its own, so document, selection and undo history start fresh.
// What the slots share is the temporary directory and the application's clipboard, so a test that
// pastes first copies or sets the clipboard itself.
class WindowTileRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A failed check in initTestCase makes QTest skip the test slots, so none of them runs
        // without a usable directory.
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void commandsActOnEverySelectedRowAsOneStep();
    void movesThatCannotMoveAreNoStep();
    void mouseAndKeysSelectSeveralRows();
    void insertGoesBeforeTheFirstAndReplaceActsOnTheCurrentRow();
    void dragMovesEverySelectedRow();
    void pasteGoesBeforeTheCurrentRowOrAtTheEnd();
    void tilesCopiedInOneWindowArePastedIntoAnother();
    void plainTextTypedByHandIsPastedAsTiles();
    void textThatIsNotTilesIsNotPasted();
    void clipboardKeysWorkInTheListOnly();
    void styleGoesOntoEverySelectedRow();
    void statusBarCountsTilesSizeAndSelection();

private:
    // The project file's bytes of the window's document as it stands.
    QByteArray projectBytes(MainWindow& m)
    {
        // Every call overwrites the same probe file and reads it straight back. Comparing two
        // results covers whatever the project format stores of tiles and settings, not just the
        // tile texts.
        const QString path = dir.filePath(QStringLiteral("probe.pvd"));
        saveProject(m.workspace.document, m.workspace.settings, path.toStdString());
        return fileContents(path);
    }

    QTemporaryDir dir;
};

void WindowTileRowsTest::commandsActOnEverySelectedRowAsOneStep()
{
    // Worked examples: moving {1, 3} up swaps B with A and D with C, giving BADCE with rows 0 and
    // 2 selected. Duplicating {1, 3} puts the copies together behind the last selected row, ABCD +
    // BD + E, and selects the copies at 4 and 5. Deleting and cutting leave nothing selected.
    const std::vector<RowsCase> cases = {
        {"削除", {0}, "BCDE", {}},
        {"削除", {4}, "ABCD", {}},
        {"削除", {0, 1, 2, 3, 4}, "", {}},
        {"削除", {1, 3}, "ACE", {}},
        {"切り取り", {0}, "BCDE", {}},
        {"切り取り", {4}, "ABCD", {}},
        {"切り取り", {0, 1, 2, 3, 4}, "", {}},
        {"切り取り", {1, 3}, "ACE", {}},
        {"上へ移動", {4}, "ABCED", {3}},
        {"上へ移動", {1, 3}, "BADCE", {0, 2}},
        {"上へ移動", {2, 3}, "ACDBE", {1, 2}},
        {"下へ移動", {0}, "BACDE", {1}},
        {"下へ移動", {1, 3}, "ACBED", {2, 4}},
        {"下へ移動", {0, 1}, "CABDE", {1, 2}},
        {"複製", {0}, "AABCDE", {1}},
        {"複製", {4}, "ABCDEE", {5}},
        {"複製", {0, 1, 2, 3, 4}, "ABCDEABCDE", {5, 6, 7, 8, 9}},
        {"複製", {1, 3}, "ABCDBDE", {4, 5}},
    };
    for (const RowsCase& c : cases) {
        const QString name = QString::fromUtf8(c.command);
        // A new window for each case, so an earlier command cannot influence the rows or the undo
        // stack of the next.
        WindowFixture f;
        MainWindow& m = f.w();
        addFiveTiles(f);
        m.tileListPanel().tileList()->selectRows(c.rows);
        // Taken after the selection is made, so the only difference from `after` is the command
        // itself.
        const QByteArray before = projectBytes(m);
        // The adds have already filled the stack, so the check below is for growth by one and not
        // for a fixed count.
        const int steps = m.history().stack().count();
        // Delete goes through its button, the others through their actions. A name that matches no
        // branch runs the duplicate command, and the undo text check then fails for it.
        if (name == QStringLiteral("削除"))
            f.click(m.tileEditor().deleteButton());
        else if (name == QStringLiteral("切り取り"))
            m.command(CommandId::CutTiles)->trigger();
        else if (name == QStringLiteral("上へ移動"))
            m.command(CommandId::MoveUp)->trigger();
        else if (name == QStringLiteral("下へ移動"))
            m.command(CommandId::MoveDown)->trigger();
        else
            m.command(CommandId::DuplicateTiles)->trigger();
        const QString context = name + QStringLiteral(" on ") + QString::number(c.rows.size()) + QStringLiteral(" rows from ")
                                + QString::number(c.rows.front());
        QVERIFY2(texts(m) == QString::fromLatin1(c.after), qPrintable(context + QStringLiteral(": ") + texts(m)));
        QVERIFY2(m.tileListPanel().tileList()->selectedRows() == c.selectedAfter, qPrintable(context));
        // One step, however many rows were selected: a command that pushed a step per row would
        // add five for {0, 1, 2, 3, 4}.
        QCOMPARE(m.history().stack().count(), steps + 1);
        QCOMPARE(m.history().stack().undoText(), name);
        QVERIFY(m.workspace.modified);
        // The moved and copied tiles keep every value: the inverted C stays inverted.
        const int c_row = static_cast<int>(QString::fromLatin1(c.after).indexOf(QLatin1Char('C')));
        // C is gone only where all five tiles were deleted or cut. With all five duplicated C
        // stands at rows 2 and 7, and indexOf gives the first of them.
        if (c_row != -1)
            QCOMPARE(m.workspace.document.invertList.at(c_row), std::string("-1"));
        const QByteArray after = projectBytes(m);
        // Without this, a command that changed nothing would pass the undo comparison below.
        QVERIFY(after != before);
        m.command(CommandId::Undo)->trigger();
        QVERIFY2(projectBytes(m) == before, qPrintable(context));
        // Undo brings back the selection as well as the tiles, so the command can be repeated on
        // the same rows.
        QCOMPARE(m.tileListPanel().tileList()->selectedRows(), c.rows);
        // The view's model is counted apart from the document, since right project bytes do not
        // prove that the list shows them.
        QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 5);
        m.command(CommandId::Redo)->trigger();
        QVERIFY2(projectBytes(m) == after, qPrintable(context));
        QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), m.workspace.document.tileCount());
        QCOMPARE(f.dialogs.errors, QStringList());
    }
}

void WindowTileRowsTest::movesThatCannotMoveAreNoStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    // Row 0 cannot go up, and it holds back the whole selection: with {0, 3} row 3 stays too,
    // although it has room. The first vector is spelled out because the loop takes its element
    // type from it.
    for (const std::vector<int>& rows : {std::vector<int>{0}, {0, 3}, {0, 1, 2, 3, 4}}) {
        m.tileListPanel().tileList()->selectRows(rows);
        QVERIFY(!m.command(CommandId::MoveUp)->isEnabled());
        // Triggering a disabled action emits nothing, so the rows must stay as they are even when
        // the command is called directly.
        m.command(CommandId::MoveUp)->trigger();
    }
    // The same rule at the other end: the last row, 4, blocks row 1 as well.
    for (const std::vector<int>& rows : {std::vector<int>{4}, {1, 4}}) {
        m.tileListPanel().tileList()->selectRows(rows);
        QVERIFY(!m.command(CommandId::MoveDown)->isEnabled());
        m.command(CommandId::MoveDown)->trigger();
    }
    QCOMPARE(texts(m), QStringLiteral("ABCDE"));
    // The newest step is still the last add, so no empty move step was pushed.
    QCOMPARE(m.history().stack().undoText(), QStringLiteral("追加"));
}

void WindowTileRowsTest::mouseAndKeysSelectSeveralRows()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    // Qt matches window shortcuts only in the active window, so the key presses below depend on
    // this.
    QVERIFY(f.activate());
    QWidget* rows = m.tileListPanel().tileList()->viewport();
    // visualRect gives viewport coordinates, which is why the clicks go to the viewport and not to
    // the list. The rectangle is looked up anew for each click, in case the list has scrolled.
    auto rowCentre = [&](int row) { return m.tileListPanel().tileList()->visualRect(m.tileListPanel().tileList()->model()->index(row, 0)).center(); };
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    // Ctrl adds row 3 to the selection and makes it the current row.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, rowCentre(3));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{1, 3}));
    QCOMPARE(m.tileListPanel().tileList()->currentRow(), 3);
    // Shift selects from the row clicked last, 3, to row 0, which takes in row 2 although it was
    // never clicked.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ShiftModifier, rowCentre(0));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{0, 1, 2, 3}));
    // A plain click drops the earlier range and starts a new one at row 2; two Shift+Down presses
    // extend it to rows 3 and 4.
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(2));
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{2, 3, 4}));
    // Delete in the list removes all three as one step.
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Delete);
    QCOMPARE(texts(m), QStringLiteral("AB"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>());
    // A single Ctrl+Z has to bring back all three tiles together with their selection.
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texts(m), QStringLiteral("ABCDE"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{2, 3, 4}));
}

void WindowTileRowsTest::insertGoesBeforeTheFirstAndReplaceActsOnTheCurrentRow()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    // The second argument names the current row. It differs from the first selected row here, so
    // the test can tell which of the two a command uses.
    m.tileListPanel().tileList()->selectRows({1, 3}, 3);
    m.tileEditor().textBox()->setText(QStringLiteral("R"));
    m.command(CommandId::ReplaceTile)->trigger();
    // Row 3, the current one, changed from D to R; row 1 is selected too but keeps its B.
    QCOMPARE(texts(m), QStringLiteral("ABCRE"));
    m.tileEditor().textBox()->setText(QStringLiteral("X"));
    f.click(m.tileEditor().insertButton());
    // X went in before row 1, the first selected row, and not before the current row 3.
    QCOMPARE(texts(m), QStringLiteral("AXBCRE"));
    // The same tiles, B and R, stay selected; the insertion moved them from rows 1 and 3 to 2 and
    // 4.
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{2, 4}));
    // "選択した文字を編集に取り込む" takes the current row too.
    m.command(CommandId::LoadTile)->trigger();
    // The box held X until now, so R can only have come from the current row, now 4.
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("R"));
}

void WindowTileRowsTest::dragMovesEverySelectedRow()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    m.tileListPanel().tileList()->selectRows({0, 2});
    const QByteArray before = projectBytes(m);
    // Dropped below the middle of row 3 (D): into the gap before E.
    const QRect d = m.tileListPanel().tileList()->visualRect(m.tileListPanel().tileList()->model()->index(3, 0));
    // Two pixels above the bottom edge is in the lower half of the row, which means the gap below
    // D.
    const int target = m.tileListPanel().tileList()->blockTargetAt(QPoint(d.center().x(), d.bottom() - 2), m.tileListPanel().tileList()->selectedRows());
    // The target counts rows without the dragged ones: with A and C taken out, B D E remain, and
    // the gap before E is 2.
    QCOMPARE(target, 2);
    // The list's signal is emitted directly in place of a mouse drag, with the target that the
    // list has just worked out.
    Q_EMIT m.tileListPanel().tileList()->rowsMoveRequested({0, 2}, target);
    // A and C arrive as one block in their old order, although B stood between them.
    QCOMPARE(texts(m), QStringLiteral("BDACE"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{2, 3}));
    QCOMPARE(m.history().stack().undoText(), QStringLiteral("移動"));
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(projectBytes(m), before);
}

void WindowTileRowsTest::pasteGoesBeforeTheCurrentRowOrAtTheEnd()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    m.tileListPanel().tileList()->selectRows({1, 3});
    m.command(CommandId::CopyTiles)->trigger();
    // Rows 0 and 4 are selected with 4 as the current one, so pasting before the first selected
    // row would give a different result.
    m.tileListPanel().tileList()->selectRows({0, 4}, 4);
    m.command(CommandId::PasteTiles)->trigger();
    // B and D went in before E, the current row, and the pasted tiles at 4 and 5 became the
    // selection.
    QCOMPARE(texts(m), QStringLiteral("ABCDBDE"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{4, 5}));
    QCOMPARE(m.history().stack().undoText(), QStringLiteral("貼り付け"));
    // With no row selected there is nothing to paste before, so the same tiles go behind the seven
    // present, to rows 7 and 8.
    m.tileListPanel().tileList()->clearSelectedRow();
    m.command(CommandId::PasteTiles)->trigger();
    QCOMPARE(texts(m), QStringLiteral("ABCDBDEBD"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{7, 8}));
    // One undo for each paste, whatever number of tiles it brought in.
    m.command(CommandId::Undo)->trigger();
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(texts(m), QStringLiteral("ABCDE"));
}

void WindowTileRowsTest::tilesCopiedInOneWindowArePastedIntoAnother()
{
    // Rows loaded from a project file show the bare tile text: the own type keeps even that.
    const std::string path = dir.filePath(QStringLiteral("three.pvd")).toStdString();
    // After the two header lines each line holds one property for all three tiles. The clipboard
    // text checked below is turned the other way: the third entry of each line, "C D", 40, 1, 255
    // and so on, makes up the second line there.
    writeProjectFile(path, {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A,B,\"C D\"", "30,+25,40", "0,-1,1",
                            "10485760,0,255", "16777215,65280,16711680", "10485760,10485760,0", "0,1,2", "3,2,1"});
    WindowFixture first;
    first.openAnsweringYes(QString::fromStdString(path));
    QCOMPARE(first.w().workspace.document.tileCount(), 3);
    first.w().tileListPanel().tileList()->selectRows({0, 2});
    first.w().command(CommandId::CopyTiles)->trigger();
    // Read from the document now, to be compared with what arrives in the second window.
    const std::vector<TileEntries> copied = tilesAt(first.w().workspace.document, {0, 2});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard carries two forms at once: the program's own type for pasting tiles, and plain
    // text for other programs.
    QVERIFY(data->hasFormat(kTileMimeType));
    // Plain text for a text editor: one line of comma text per tile.
    QCOMPARE(data->text(), QStringLiteral("A,30,0,10485760,16777215,10485760,0,3\n"
                                          "\"C D\",40,1,255,16711680,0,2,1\n"));

    WindowFixture second;
    MainWindow& m = second.w();
    second.addTile(QStringLiteral("Z"));
    // Z is the current row, so the pasted tiles land before it at rows 0 and 1.
    m.tileListPanel().tileList()->selectRow(0);
    m.command(CommandId::PasteTiles)->trigger();
    // The pasted entries keep their bare display text, while Z, added through the controls, shows
    // its box sign and height. Display texts built anew from the values would differ here.
    QCOMPARE(m.workspace.document.displayList.items(), (std::vector<std::string>{"A", "C D", cp("□Z (30)")}));
    QVERIFY(tilesAt(m.workspace.document, {0, 1}) == copied);
    QVERIFY(m.workspace.modified);
    // Six lines for three tiles show that the pasted tiles reached the renderer and not only the
    // lists.
    QCOMPARE(m.workspace.renderer.svgLines().size(), std::size_t(6));
}

void WindowTileRowsTest::plainTextTypedByHandIsPastedAsTiles()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("Z"));
    // As a text editor gives it: CR LF or LF, a blank line, a quoted text with a comma, hex.
    QGuiApplication::clipboard()->setText(QStringLiteral("あ,40,0,255,16777215,$FF00,2,1\r\n"
                                                         "\r\n"
                                                         "\"x,y\",20,-1,0,65280,0,3,2\n"));
    m.command(CommandId::PasteTiles)->trigger();
    const TileDocument& d = m.workspace.document;
    // Two tiles joined Z; the blank line between them neither made a tile nor stopped the paste.
    QCOMPARE(d.tileCount(), 3);
    // The quotes are gone and the comma inside them did not split the text. The kana is stored as
    // CP932, hence cp().
    QCOMPARE(d.textList.items(), (std::vector<std::string>{"Z", cp("あ"), "x,y"}));
    QCOMPARE(d.heightList.at(1), std::string("40"));
    // The colour stays as it was typed, in hex, and is not turned into a decimal number.
    QCOMPARE(d.frameColorList.at(1), std::string("$FF00"));
    QCOMPARE(d.shapeList.at(2), std::string("3"));
    // Plain text carries no display entry, so one is built from the values: invert 0 gives the
    // empty box sign, -1 the filled one, followed by text and height.
    QCOMPARE(d.displayList.at(1), cp("□あ (40)"));
    QCOMPARE(d.displayList.at(2), cp("■x,y (20)"));
    QVERIFY(m.workspace.modified);
    QCOMPARE(m.workspace.renderer.svgLines().size(), std::size_t(6));
}

void WindowTileRowsTest::textThatIsNotTilesIsNotPasted()
{
    // Most entries are close to a valid line of eight values and break one rule each, so a failure
    // points to that rule. The two-line entry shows that pasting is all or nothing: its good first
    // line must not become a tile.
    const std::vector<const char*> notTiles = {
        "hello world",
        "A,30,0,10485760,16777215,10485760,0",            // seven values
        "A,30,0,10485760,16777215,10485760,0,3,x",        // nine values
        "A,high,0,10485760,16777215,10485760,0,3",        // a height that is no integer
        "A,30,0,blue,16777215,10485760,0,3",              // a colour that is no integer
        "A,30,0,10485760,16777215,10485760,0,3\nnot a tile", // one good line is not enough
        "😀,30,0,10485760,16777215,10485760,0,3",          // no CP932 character
        "",
    };
    for (const char* text : notTiles) {
        WindowFixture f;
        MainWindow& m = f.w();
        f.addTile(QStringLiteral("Z"));
        const QByteArray before = projectBytes(m);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        m.command(CommandId::PasteTiles)->trigger();
        // The text itself is the failure message, so the log names the entry that was wrongly
        // accepted.
        QVERIFY2(projectBytes(m) == before, text);
        QCOMPARE(m.history().stack().undoText(), QStringLiteral("追加"));
        // A refused paste is reported in the status bar; the empty error list below shows that no
        // error dialog was raised.
        QCOMPARE(m.statusBar()->currentMessage(), QStringLiteral("クリップボードに貼り付けられる文字がありません"));
        QCOMPARE(f.dialogs.errors, QStringList());
    }
}

void WindowTileRowsTest::clipboardKeysWorkInTheListOnly()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    QVERIFY(f.activate());
    m.tileListPanel().tileList()->setFocus();
    m.tileListPanel().tileList()->selectRows({1});
    // Ctrl+D copies B to row 2 and selects the copy, so Ctrl+X right after it removes that copy
    // and leaves a B on the clipboard for the paste.
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(texts(m), QStringLiteral("ABBCDE"));
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(texts(m), QStringLiteral("ABCDE"));
    m.tileListPanel().tileList()->selectRows({4});
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_V, Qt::ControlModifier);
    // The B that was cut goes in before E, the current row 4.
    QCOMPARE(texts(m), QStringLiteral("ABCDBE"));
    m.tileListPanel().tileList()->selectRows({0});
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("A,")));
    // In the text box the keys are the box's own.
    m.tileEditor().textBox()->setFocus();
    m.tileEditor().textBox()->setText(QStringLiteral("xyz"));
    m.tileEditor().textBox()->selectAll();
    // The box's text replaces the tile on the clipboard, so the key did not reach the list's copy
    // command.
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("xyz"));
    // The text is still selected, so pasting writes "xyz" over itself instead of doubling it, and
    // the tile list stays as it was.
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(texts(m), QStringLiteral("ABCDBE"));
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("xyz"));
}

void WindowTileRowsTest::statusBarCountsTilesSizeAndSelection()
{
    WindowFixture f;
    MainWindow& m = f.w();
    WindowStatusBar& status = m.statusLine();
    QCOMPARE(status.tileCountLabel->text(), QStringLiteral("文字数: 0"));
    QCOMPARE(status.stripSizeLabel->text(), QStringLiteral("画像: 0 x 0 ピクセル"));
    QCOMPARE(status.selectionLabel->text(), QStringLiteral("選択: 0"));
    addFiveTiles(f);
    // Measured before antialiasing is switched on, while strip and work image are the same size;
    // these numbers are the reference for the checks below.
    const int width = m.workspace.renderer.imageWidth(), height = m.workspace.renderer.imageHeight();
    QCOMPARE(status.tileCountLabel->text(), QStringLiteral("文字数: 5"));
    QCOMPARE(status.stripSizeLabel->text(), QStringLiteral("画像: %1 x %2 ピクセル").arg(width).arg(height));
    m.tileListPanel().tileList()->selectRows({0, 2, 3});
    QCOMPARE(status.selectionLabel->text(), QStringLiteral("選択: 3"));
    // At 4 x 4 the strip is a quarter of the work image each way.
    m.command(CommandId::Antialias4x4)->trigger();
    f.click(m.generalSettings().refreshButton());
    // The work image grew by four each way and the strip is a quarter of it, so the size shown
    // must not change.
    QCOMPARE(status.stripSizeLabel->text(), QStringLiteral("画像: %1 x %2 ピクセル").arg(width).arg(height));
    m.generalSettings().scalePercentBox()->setText(QStringLiteral("200"));
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(status.stripSizeLabel->text(),
             QStringLiteral("画像: %1 x %2 ピクセル").arg(m.workspace.renderer.imageWidth() / 4).arg(m.workspace.renderer.imageHeight() / 4));
    // The label check above compares with the renderer's own size and would accept any width; this
    // sets a lower limit based on the first measurement.
    QVERIFY(m.workspace.renderer.imageWidth() / 4 > width / 2);
    // Rows 0, 2 and 3 are still selected after both refreshes, so three of the five tiles go and
    // two remain.
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(status.tileCountLabel->text(), QStringLiteral("文字数: 2"));
    QCOMPARE(status.selectionLabel->text(), QStringLiteral("選択: 0"));
    QVERIFY(m.statusBar()->isVisible());
}

void WindowTileRowsTest::styleGoesOntoEverySelectedRow()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addFiveTiles(f);
    // The current row's style (C, inverted) onto A, B and E.
    m.tileListPanel().tileList()->selectRows({1, 2}, 2);
    m.command(CommandId::CopyStyle)->trigger();
    m.tileListPanel().tileList()->selectRows({0, 1, 4});
    // Taken after the style was copied, so the comparison at the end covers the paste alone.
    const QByteArray before = projectBytes(m);
    m.command(CommandId::PasteStyle)->trigger();
    // Rows 0, 1 and 4 took over the inversion, row 2 had it from the start, and D, which was not
    // selected, keeps "0".
    QCOMPARE(m.workspace.document.invertList.items(), (std::vector<std::string>{"-1", "-1", "-1", "0", "-1"}));
    QCOMPARE(texts(m), QStringLiteral("ABCDE"));
    // One undo takes the style off all three rows again.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(projectBytes(m), before);
}

// Makes the QApplication that the windows need and runs the test slots in the order of their
// declaration. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(WindowTileRowsTest)
#include "window_tile_rows_test.moc"
