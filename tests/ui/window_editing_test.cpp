// Editing beyond the tile operations: a tile back into the editing controls, replacing and
// moving tiles, the keys, project files dropped on the window, the recent files and copying
// the strip to the clipboard.
#include "tile_builder.h"
#include "window_test_support.h"

#include "document/cp932.h"
#include "ui/edit_history.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/shape_widget.h"
#include "ui/surface_image.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace pelvoran;

namespace {

// A tile whose every attribute tells it apart from the others.
void addStyledTile(WindowFixture& f, const QString& text, int n)
{
    // Everything about the tile follows from n: 5 gives height 25, inverted, shape 1, lowest
    // position; 6 gives height 26, not inverted, shape 2, top.
    MainWindow& m = f.w();
    m.tileEditor().heightBox()->setText(QString::number(20 + n));
    m.tileEditor().invertBox()->setChecked(n % 2 == 1);
    m.tileEditor().shapeBox()->setCurrentIndex(n % 4);
    (n % 3 == 0 ? m.tileEditor().topButton() : n % 3 == 1 ? m.tileEditor().middleButton() : m.tileEditor().bottomButton())->setChecked(true);
    // The three answers are queued in the order of the clicks below: fill, text, frame. Each puts
    // n into a different channel, so a mix-up of the choosers shows in the colour.
    f.dialogs.colorAnswers = {ColorChoice{colorOf(n, 0, 0), ColorChooser::filledWith(kWhite)},
                              ColorChoice{colorOf(0, n, 0), ColorChooser::filledWith(kWhite)},
                              ColorChoice{colorOf(0, 0, n), ColorChooser::filledWith(kWhite)}};
    for (QPushButton* chooser : {m.tileEditor().fillColorButton(), m.tileEditor().textColorButton(), m.tileEditor().frameColorButton()})
        f.click(chooser);
    // Added last, because the tile takes its style from what the controls hold at that moment.
    f.addTile(text);
}

// Returns the path of the written file, or an empty string if it cannot be opened for writing. An
// existing file of that name is replaced, which lets a test turn a listed project file into an
// invalid one.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// A complete project file with the single tile Q: two lines of heading and settings, then one line
// for each of the tile's entries, text first. Every line ends in CR LF.
const QByteArray kOneTile = "Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\nQ\r\n30\r\n0\r\n10485760\r\n16777215\r\n"
                            "10485760\r\n0\r\n3\r\n";

// Plays a file drop on target: a drag enter, then the drop. urls must not be empty. A failed
// QVERIFY here records the failure and leaves only this helper, so the calling test runs on.
void drop(QWidget* target, const QList<QUrl>& urls)
{
    // File managers offer the addresses as text too, which a text box would take.
    QMimeData data;
    data.setUrls(urls);
    data.setText(urls.constFirst().toString());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Qt offers the enter to target and then to its parents until one accepts it, and hands the
    // drop to that widget. Without an accepted enter the drop would reach nobody.
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
    // sendEvent delivers at once, but work queued by the drop runs only here, before the caller
    // checks its result.
    QApplication::processEvents();
}

// The list is kept outside the RecentFiles object, so what is removed through this one is gone for
// the next window as well.
void clearRecentFiles()
{
    RecentFiles recent;
    for (const QString& path : recent.paths())
        recent.remove(path);
}

} // namespace

// Every test builds its own window through WindowFixture. What the tests share is the temporary
// folder, where each uses file names of its own, and the stored list of recent files, which is
// emptied before each test.
class WindowEditingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the tests; if the check fails, none of them is run.
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }
    // Qt Test calls this before each test function. Without it the menu checks would see files
    // that an earlier test had opened or saved.
    void init() { clearRecentFiles(); }

    void aTileLoadsIntoTheEditingControls();
    void aDamagedTileIsReportedAndLoadsNothing();
    void replaceIsOneUndoableCommandOnTheSelectedTile();
    void movesKeepTheNineListsAlignedAndTheSelectionFollows();
    void aDraggedRowMovesToTheGapItIsDroppedIn();
    void keysStartTheCommands();
    void insertAndDeleteAreGreyedOutWithoutASelection();
    void aDroppedProjectFileOpensAsOpenDoes();
    void aDroppedFileOfAnotherKindChangesNothing();
    void recentFilesListOpenedAndSavedFilesNewestFirst();
    void aRecentFileOpensAfterTheQuestion();
    void aVanishedRecentFileIsReportedAndLeavesTheList();
    void copyPutsTheStripAndItsSvgOnTheClipboard();

private:
    // Lives as long as the test object, so files written by one test are still there in the next;
    // reusing a name would overwrite them.
    QTemporaryDir dir;
};

void WindowEditingTest::aTileLoadsIntoTheEditingControls()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addStyledTile(f, QStringLiteral("山"), 5);
    addStyledTile(f, QStringLiteral("B"), 6);
    // Adding a tile selects no row, so there is nothing to load yet.
    QVERIFY(!m.command(CommandId::LoadTile)->isEnabled());
    m.tileListPanel().tileList()->selectRow(0);
    QVERIFY(m.command(CommandId::LoadTile)->isEnabled());
    m.command(CommandId::LoadTile)->trigger();
    // The values for n = 5: 20 + 5 = 25, odd so inverted, 5 % 4 = 1 for the shape, and 5 % 3 = 2
    // for the bottom button, which is reported as 3. The controls held the values of tile 6
    // before.
    QCOMPARE(styleInControls(m), (StyleInControls{QStringLiteral("山"), QStringLiteral("25"), true, 1, 3}));
    QCOMPARE(m.tileEditor().currentStyle()->fillColor, colorOf(5, 0, 0));
    QCOMPARE(m.tileEditor().currentStyle()->textColor, colorOf(0, 5, 0));
    QCOMPARE(m.tileEditor().styleSample()->penColor(), colorOf(0, 0, 5));
    // The choosers start from the loaded colours.
    QCOMPARE(m.tileEditor().fillColorChooser.color, colorOf(5, 0, 0));
    QCOMPARE(m.tileEditor().frameColorChooser.color, colorOf(0, 0, 5));
    // Loading changes no tile and is no command.
    QVERIFY(m.workspace.modified);
    // The latest undo step is still the adding of the second tile, so loading put nothing on the
    // history.
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 追加(&U)"));

    // A double-click on a row loads that row.
    const QRect second = m.tileListPanel().tileList()->visualRect(m.tileListPanel().tileList()->model()->index(1, 0));
    // visualRect answers in the coordinates of the viewport, so the mouse events go there and not
    // to the list widget itself.
    QTest::mouseClick(m.tileListPanel().tileList()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QTest::mouseDClick(m.tileListPanel().tileList()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QApplication::processEvents();
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 1);
    // For n = 6: height 26, even so not inverted, 6 % 4 = 2, and 6 % 3 = 0 for the top button,
    // reported as 1.
    QCOMPARE(styleInControls(m), (StyleInControls{QStringLiteral("B"), QStringLiteral("26"), false, 2, 1}));
    QCOMPARE(m.workspace.document.tileCount(), 2);
}

void WindowEditingTest::aDamagedTileIsReportedAndLoadsNothing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // Written straight into the list of the document, past the controls and commands, since no
    // control would produce such a colour entry.
    m.workspace.document.fillColorList.set(0, "oops");
    m.tileListPanel().tileList()->selectRow(0);
    // A marker: if loading filled the text before it met the bad colour, the box would show A.
    m.tileEditor().textBox()->setText(QStringLiteral("keep"));
    m.command(CommandId::LoadTile)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'oops' は整数ではありません.")});
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("keep"));
}

// Replacing must change one tile in all its entries, leave the neighbours alone, redraw the strip
// and be taken back by a single undo.
void WindowEditingTest::replaceIsOneUndoableCommandOnTheSelectedTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* t : {"A", "B", "C"})
        f.addTile(QString::fromUtf8(t));
    const TileDocument before = m.workspace.document;
    // copy() gives the image its own pixels, so drawing the strip again cannot change the picture
    // that is compared later.
    const QImage stripBefore = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    QVERIFY(!m.command(CommandId::ReplaceTile)->isEnabled());
    m.tileListPanel().tileList()->selectRow(1);
    m.tileEditor().textBox()->setText(QStringLiteral("XYZ"));
    m.tileEditor().heightBox()->setText(QStringLiteral("40"));
    m.tileEditor().invertBox()->setChecked(true);
    m.command(CommandId::ReplaceTile)->trigger();
    const TileDocument& d = m.workspace.document;
    QCOMPARE(d.tileCount(), 3);
    // The nine entries of the tile. Invert is stored as -1 when on, and the last entry is the
    // row's caption, made from the new text and height. The colours are those the controls held
    // without being touched.
    QCOMPARE(test::entriesOf(d, 1), (std::vector<std::string>{"XYZ", "40", "-1", "10485760", "16777215", "10485760", "0",
                                                          "3", cp("■XYZ (40)")}));
    QCOMPARE(test::entriesOf(d, 0), test::entriesOf(before, 0));
    QCOMPARE(test::entriesOf(d, 2), test::entriesOf(before, 2));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 1);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QVERIFY(surfaceImage(m.workspace.renderer.resultBitmap()) != stripBefore);
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 置き換え(&U)"));
    m.command(CommandId::Undo)->trigger();
    // One undo restores the whole document, not just the text, so text, height and invert were
    // changed as one step.
    QVERIFY(m.workspace.document == before);
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()), stripBefore);

    // Without a selection, or with text CP932 cannot hold, nothing is replaced.
    m.tileListPanel().tileList()->clearSelectedRow();
    // Called directly, because the command is disabled without a selection and triggering a
    // disabled action does nothing.
    m.tileCommands().replaceSelectedTile();
    m.tileListPanel().tileList()->selectRow(0);
    m.tileEditor().textBox()->setText(QStringLiteral("한"));
    m.tileCommands().replaceSelectedTile();
    QVERIFY(m.workspace.document == before);
    // The two refused replacements together give one message, not one each.
    QCOMPARE(f.dialogs.messages.size(), 1);
}

// A tile is spread over nine parallel lists. A move that missed one of them would give a tile
// another tile's value, so each tile is compared by all its entries.
void WindowEditingTest::movesKeepTheNineListsAlignedAndTheSelectionFollows()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QStringList texts = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    // n runs from 1 to 4, so heights are 21 to 24 and no two tiles have equal entries; the lookup
    // in order() depends on that.
    for (int i = 0; i < texts.size(); ++i)
        addStyledTile(f, texts[i], i + 1);
    std::vector<std::vector<std::string>> tiles;
    for (int i = 0; i < 4; ++i)
        tiles.push_back(test::entriesOf(m.workspace.document, i));
    // Names each tile now in the document by its index before the moves, and gives -1 for one
    // whose entries match no original tile, as happens when the lists lose their alignment.
    auto order = [&m, &tiles] {
        std::vector<int> shown;
        for (int i = 0; i < m.workspace.document.tileCount(); ++i) {
            const auto entries = test::entriesOf(m.workspace.document, i);
            const auto at = std::find(tiles.begin(), tiles.end(), entries);
            shown.push_back(at == tiles.end() ? -1 : static_cast<int>(at - tiles.begin()));
        }
        return shown;
    };

    m.tileListPanel().tileList()->selectRow(0);
    QVERIFY(!m.command(CommandId::MoveUp)->isEnabled());
    m.command(CommandId::MoveDown)->trigger();
    // The tile that began at row 0 swaps with its neighbour: 0 1 2 3 becomes 1 0 2 3. Two more
    // moves take it to the last row, and one back up ends at 1 2 0 3.
    QCOMPARE(order(), (std::vector<int>{1, 0, 2, 3}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 1);
    m.command(CommandId::MoveDown)->trigger();
    m.command(CommandId::MoveDown)->trigger();
    QCOMPARE(order(), (std::vector<int>{1, 2, 3, 0}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 3);
    QVERIFY(!m.command(CommandId::MoveDown)->isEnabled());
    m.command(CommandId::MoveUp)->trigger();
    QCOMPARE(order(), (std::vector<int>{1, 2, 0, 3}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 2);
    // The rows show the tiles of their own index.
    QCOMPARE(m.tileListPanel().tileList()->model()->index(2, 0).data().toString(), QStringLiteral("■A (21)"));
    // Each move is its own step; undoing them all gives the first order back.
    for (int i = 0; i < 4; ++i)
        m.command(CommandId::Undo)->trigger();
    QCOMPARE(order(), (std::vector<int>{0, 1, 2, 3}));
    // Undo brings back the selection along with the order: the moved tile is selected at its first
    // row.
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 0);

    // Alt+Down and Alt+Up, with the focus in the list.
    QVERIFY(f.activate());
    m.tileListPanel().tileList()->setFocus();
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(order(), (std::vector<int>{1, 0, 2, 3}));
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(order(), (std::vector<int>{0, 1, 2, 3}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 0);
    // In the shape list, Alt+Down stays the list's own key.
    m.tileEditor().shapeBox()->setFocus();
    QTest::keyClick(m.tileEditor().shapeBox(), Qt::Key_Down, Qt::AltModifier);
    // Row 0 is still selected and could move down, so an unchanged order shows that the key did
    // not reach the move command.
    QCOMPARE(order(), (std::vector<int>{0, 1, 2, 3}));
    // Alt+Down opens the drop-down of a combo box; it is closed here so that it does not stay open
    // over the window.
    m.tileEditor().shapeBox()->hidePopup();
}

void WindowEditingTest::aDraggedRowMovesToTheGapItIsDroppedIn()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* t : {"A", "B", "C", "D"})
        f.addTile(QString::fromUtf8(t));
    TileListView& list = *m.tileListPanel().tileList();
    auto rowRect = [&list](int row) { return list.visualRect(list.model()->index(row, 0)); };
    // The expected value is the row's index after the move, counted with the dragged row taken
    // out. Dragging row 0 below C aims at the gap before D, index 3, and becomes 2; dragging row 3
    // upwards needs no such correction.
    const struct {
        int from;
        QPoint at;
        int to;
    } cases[] = {
        {0, rowRect(2).center() + QPoint(0, 3), 2},   // lower half of C: after C
        {0, rowRect(2).center() - QPoint(0, 3), 1},   // upper half of C: before C
        {3, rowRect(0).topLeft() + QPoint(2, 1), 0},  // top of A: first
        {1, QPoint(5, rowRect(3).bottom() + 20), 3},  // below the last row: last
        {2, rowRect(2).center() + QPoint(0, 3), 2},   // onto itself: stays
    };
    // Asking for the target moves nothing: the rows are still A, B, C, D when the move is
    // requested below.
    for (const auto& c : cases)
        QCOMPARE(list.moveTargetAt(c.at, c.from), c.to);

    // A drop reaches the window as a move of the tile, one step.
    m.tileListPanel().tileList()->selectRow(0);
    // The signal is emitted by hand in place of a mouse drag. Taking A out leaves B, C, D, and
    // putting it in at index 2 gives B, C, A, D.
    Q_EMIT list.rowMoveRequested(0, 2);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"B", "C", "A", "D"}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 2);
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 移動(&U)"));
}

void WindowEditingTest::keysStartTheCommands()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.typeIntoTextBox(QStringLiteral("A"));
    // Key_Enter is the key of the numeric pad, which Qt tells apart from Key_Return.
    f.typeIntoTextBox(QStringLiteral("B"), Qt::Key_Enter);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A", "B"}));

    // Delete in the list deletes the selected tile; elsewhere the key is the control's own.
    m.tileListPanel().tileList()->setFocus();
    m.tileListPanel().tileList()->selectRow(0);
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Delete);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"B"}));
    m.generalSettings().marginBox()->setFocus();
    // A row is selected on purpose: only the focus in the margin box keeps Delete from removing
    // the last tile.
    m.tileListPanel().tileList()->selectRow(0);
    QTest::keyClick(m.generalSettings().marginBox(), Qt::Key_Delete);
    QCOMPARE(m.workspace.document.tileCount(), 1);

    // Both choosers are cancelled, the first for Ctrl+S and the second for Ctrl+E. The default
    // extension then tells which of them was opened.
    f.dialogs.saveAnswers = {std::nullopt, std::nullopt};
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{1});
    QCOMPARE(f.dialogs.saveRequests[0].defaultExtension, QStringLiteral("csv"));
    // Ctrl+E exports from a text box too, where it would move the cursor to the end.
    m.tileEditor().textBox()->setFocus();
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{2});
    QCOMPARE(f.dialogs.saveRequests[1].defaultExtension, QStringLiteral("bmp"));
    m.tileListPanel().tileList()->setFocus();
    // The tiles are unsaved, so Ctrl+O and Ctrl+N each ask first. Answering no ends both before a
    // chooser opens or a tile is lost.
    f.dialogs.yesNoAnswers = {false, false};
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(f.dialogs.unexpected, 0);

    // The captions keep their mnemonics.
    QCOMPARE(m.command(CommandId::New)->text(), QStringLiteral("新規作成(&N)"));
    QCOMPARE(m.command(CommandId::Open)->text(), QStringLiteral("開く(&O)"));
    QCOMPARE(m.command(CommandId::Save)->text(), QStringLiteral("専用データ保存(&S)"));
    QCOMPARE(m.command(CommandId::Export)->text(), QStringLiteral("画像保存(&S)"));
    QCOMPARE(m.command(CommandId::ReplaceTile)->text(), QStringLiteral("選択した文字を置き換え(&P)"));
    QCOMPARE(m.command(CommandId::CopyImage)->text(), QStringLiteral("画像をコピー(&C)"));
}

void WindowEditingTest::insertAndDeleteAreGreyedOutWithoutASelection()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(!m.tileEditor().insertButton()->isEnabled() && !m.tileEditor().deleteButton()->isEnabled());
    f.addTile(QStringLiteral("A"));
    // A tile in the list is not enough; adding it leaves no row selected.
    QVERIFY(!m.tileEditor().insertButton()->isEnabled() && !m.tileEditor().deleteButton()->isEnabled());
    m.tileListPanel().tileList()->selectRow(0);
    QVERIFY(m.tileEditor().insertButton()->isEnabled() && m.tileEditor().deleteButton()->isEnabled());
    f.click(m.tileEditor().deleteButton());
    // Deleting leaves no row selected.
    QVERIFY(!m.tileEditor().insertButton()->isEnabled() && !m.tileEditor().deleteButton()->isEnabled());
    m.command(CommandId::Undo)->trigger();
    // Undoing the deletion selects the restored tile, which enables both buttons again.
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 0);
    QVERIFY(m.tileEditor().insertButton()->isEnabled() && m.tileEditor().deleteButton()->isEnabled());
}

void WindowEditingTest::aDroppedProjectFileOpensAsOpenDoes()
{
    // The capital extension checks that the kind of file is recognised whatever its case.
    const QString path = writeFile(dir, "dropped.PVD", kOneTile);
    // Has a space after the name in the first line and ends after two lines, so it is refused
    // although its extension is right.
    const QString invalid = writeFile(dir, "invalid.pvd", QByteArray("Pelvoran SE \r\nSE1.00\r\n"));
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.tileEditor().textBox()->setText(QStringLiteral("typed"));

    // Unsaved tiles: the question first; no keeps everything.
    f.dialogs.yesNoAnswers = {false};
    drop(&m, {QUrl::fromLocalFile(path)});
    QCOMPARE(f.dialogs.questions, QStringList{QStringLiteral("未保存のデータがあります。消去されますがよろしいでしょうか？")});
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    QVERIFY(m.workspace.modified);

    // Yes: reset and load, dropped on a text box too (which does not take the path as text).
    f.dialogs.yesNoAnswers = {true};
    drop(m.tileEditor().textBox(), {QUrl::fromLocalFile(path)});
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"Q"}));
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 1);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QVERIFY(!m.workspace.modified);
    // A drop names its file itself: the open chooser is never shown, and the path it remembers
    // stays empty.
    QCOMPARE(f.dialogs.openRequests.size(), size_t{0});
    QCOMPARE(m.projectFiles().projectOpenChooser.lastPath, QString());

    // A file that fails validation: the message, the reset document.
    drop(m.tileListPanel().tileList()->viewport(), {QUrl::fromLocalFile(invalid)});
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("ファイルが正しくありません。")});
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(f.dialogs.unexpected, 0);
}

// The refusal is decided from the dropped addresses alone. notes.txt holds a valid project and is
// still turned away for its name.
void WindowEditingTest::aDroppedFileOfAnotherKindChangesNothing()
{
    const QString text = writeFile(dir, "notes.txt", kOneTile);
    const QString project = writeFile(dir, "other.pvd", kOneTile);
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const TileDocument before = m.workspace.document;
    const struct {
        QList<QUrl> urls;
        // Text that the message must contain: the refused path or address, or, for two files at
        // once, the words for a single one.
        QString told;
    } cases[] = {
        {{QUrl::fromLocalFile(text)}, text},
        {{QUrl::fromLocalFile(dir.path())}, dir.path()},
        {{QUrl(QStringLiteral("https://example.org/a.pvd"))}, QStringLiteral("https://example.org/a.pvd")},
        {{QUrl::fromLocalFile(project), QUrl::fromLocalFile(project)}, QStringLiteral("一つ")},
    };
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        // drop() also checks that the events are accepted: the window takes such a drop and
        // answers with a message instead of ignoring it.
        drop(&m, c.urls);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages[0].contains(c.told), qPrintable(f.dialogs.messages[0]));
        QVERIFY(m.workspace.document == before);
        QVERIFY(m.workspace.modified);
    }
    // The tile is unsaved, yet nothing was asked, because the refusal comes before the question
    // about unsaved data.
    QCOMPARE(f.dialogs.questions.size(), 0);
}

void WindowEditingTest::recentFilesListOpenedAndSavedFilesNewestFirst()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(!m.projectFiles().recentFilesMenu()->isEnabled());
    QCOMPARE(m.projectFiles().recentFilesMenu()->title(), QStringLiteral("最近使ったファイル"));
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString path = dir.filePath(QStringLiteral("saved%1.pvd").arg(i));
        f.dialogs.saveAnswers = {FileChoice{path, 1}};
        m.command(CommandId::Save)->trigger();
        expected.prepend(path);
    }
    // The list holds eight files. Of saved0 to saved9 the two oldest fall out, leaving saved9 down
    // to saved2.
    expected = expected.mid(0, 8);
    QCOMPARE(m.projectFiles().recentFiles().paths(), expected);
    // An opened file comes first, once.
    f.dialogs.openAnswers = {FileChoice{expected[5], 1}};
    m.command(CommandId::Open)->trigger();
    // Index 5 is saved4. It moves to the front and the others keep their order, so the list stays
    // at eight without a duplicate.
    expected.move(5, 0);
    QCOMPARE(m.projectFiles().recentFiles().paths(), expected);
    const QList<QAction*> items = m.projectFiles().recentFilesMenu()->actions();
    QCOMPARE(items.size(), 8);
    // The ampersand makes the digit the item's mnemonic.
    QCOMPARE(items[0]->text(), QStringLiteral("&1 ") + expected[0]);
    QVERIFY(m.projectFiles().recentFilesMenu()->isEnabled());
    // A file that fails to open is not listed; the list outlives the window.
    f.dialogs.openAnswers = {FileChoice{dir.filePath(QStringLiteral("none.pvd")), 1}};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(f.dialogs.errors.size(), 1);
    // The first window is destroyed before the second is built, so the paths found there come from
    // the stored list.
    f.window.reset();
    WindowFixture second;
    QCOMPARE(second.w().projectFiles().recentFiles().paths(), expected);
}

void WindowEditingTest::aRecentFileOpensAfterTheQuestion()
{
    const QString path = writeFile(dir, "recent.pvd", kOneTile);
    // Stored before the window exists, so that the window finds the file in its menu from the
    // start.
    RecentFiles().add(path);
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // value(0) gives a null pointer for an empty menu, which the next check reports; indexing
    // would be undefined.
    QAction* item = m.projectFiles().recentFilesMenu()->actions().value(0);
    QVERIFY(item);
    f.dialogs.yesNoAnswers = {false, true};
    item->trigger();
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    item->trigger();
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"Q"}));
    QVERIFY(!m.workspace.modified);
    QCOMPARE(f.dialogs.openRequests.size(), size_t{0});

    // A listed file that has become invalid: the open's message and the reset document.
    m.generalSettings().marginBox()->setText(QStringLiteral("9"));
    // writeFile gives an empty string on failure, so comparing with the path makes sure that the
    // listed file really was overwritten.
    QCOMPARE(writeFile(dir, "recent.pvd", QByteArray("Pelvoran SE \r\nSE1.00\r\n")), path);
    f.dialogs.yesNoAnswers = {true};
    // The action is fetched again, since the open in between may have rebuilt the menu.
    m.projectFiles().recentFilesMenu()->actions().value(0)->trigger();
    QCOMPARE(f.dialogs.questions.size(), 3);
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("ファイルが正しくありません。")});
    QCOMPARE(m.workspace.document.tileCount(), 0);
    // The margin is back at 6 instead of the 9 typed above: the reset covers the settings as well
    // as the tiles.
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowEditingTest::aVanishedRecentFileIsReportedAndLeavesTheList()
{
    const QString gone = writeFile(dir, "gone.pvd", kOneTile);
    const QString kept = writeFile(dir, "kept.pvd", kOneTile);
    RecentFiles().add(kept);
    // Added last, so the file about to vanish is the newest and stands first in the menu.
    RecentFiles().add(gone);
    QVERIFY(QFile::remove(gone));
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.projectFiles().recentFilesMenu()->actions().value(0)->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages[0].contains(gone));
    // The missing file is noticed before the question about unsaved data, so the user is not asked
    // to give up tiles for nothing.
    QCOMPARE(f.dialogs.questions.size(), 0);
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    QCOMPARE(m.projectFiles().recentFiles().paths(), QStringList{kept});
    QCOMPARE(m.projectFiles().recentFilesMenu()->actions().size(), 1);
}

void WindowEditingTest::copyPutsTheStripAndItsSvgOnTheClipboard()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // Nothing rendered yet: nothing to copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The Edit menu brings its commands up to date when it is about to open; emitting the signal
    // does this without showing the menu.
    Q_EMIT m.menu(CommandMenu::Edit)->aboutToShow();
    QVERIFY(!m.command(CommandId::CopyImage)->isEnabled());
    // Called past the disabled command, to show that the copying itself leaves the clipboard alone
    // when there is no strip.
    m.imageExport().copyImage();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    m.command(CommandId::Antialias2x2)->trigger();
    f.addTile(QStringLiteral("山"));
    m.tileEditor().invertBox()->setChecked(true);
    // The ampersand must be escaped in the SVG, or the reader below would report an error.
    f.addTile(QStringLiteral("A&B"));
    Q_EMIT m.menu(CommandMenu::Edit)->aboutToShow();
    QVERIFY(m.command(CommandId::CopyImage)->isEnabled());
    m.command(CommandId::CopyImage)->trigger();
    const QString png = dir.filePath(QStringLiteral("copy.png"));
    const QString svg = dir.filePath(QStringLiteral("copy.svg"));
    // The same strip is exported as PNG and SVG, to have files that the two forms on the clipboard
    // can be compared with.
    f.dialogs.saveAnswers = {FileChoice{png, 2}, FileChoice{svg, 4}};
    m.command(CommandId::Export)->trigger();
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    // Both pictures are brought to one pixel format, because images of different formats do not
    // compare as equal.
    const QImage copied = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    const QImage exported = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!exported.isNull());
    QCOMPARE(copied.size(), exported.size());
    QCOMPARE(copied, exported);
    // The clipboard's SVG is the exported document, sized as the image with the work pixels as
    // its viewBox (the file keeps the work size, 2x2 here).
    const QByteArray copiedSvg = data->data(QStringLiteral("image/svg+xml"));
    QXmlStreamReader reader(copiedSvg);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QStringLiteral("svg"));
    const QXmlStreamAttributes root = reader.attributes();
    QCOMPARE(root.value(QStringLiteral("width")).toInt(), exported.width());
    QCOMPARE(root.value(QStringLiteral("height")).toInt(), exported.height());
    const StripRenderer& r = m.workspace.renderer;
    // With 2x2 antialiasing the strip is drawn at twice the width of the finished image, so the
    // viewBox is twice as wide as the width attribute.
    QCOMPARE(r.imageWidth(), 2 * exported.width());
    QCOMPARE(root.value(QStringLiteral("viewBox")).toString(),
             QStringLiteral("0 0 %1 %2").arg(r.imageWidth()).arg(r.imageHeight()));
    // Reading on to the end checks that the whole document is well formed, not just its root
    // element.
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QList<QByteArray> fileLines = fileContents(svg).split('\n');
    QList<QByteArray> copiedLines = copiedSvg.split('\n');
    QCOMPARE(copiedLines.size(), fileLines.size());
    // The second line may differ, as the two documents state different sizes; every other line
    // must be identical. The line counts were compared first, so removing it cannot hide an extra
    // line.
    copiedLines.removeAt(1);
    fileLines.removeAt(1);
    QCOMPARE(copiedLines, fileLines);
}

// Supplies main() with the QApplication that the widgets and the clipboard need. The moc output is
// included after the class because the class is declared in this .cpp.
QTEST_MAIN(WindowEditingTest)
#include "window_editing_test.moc"
