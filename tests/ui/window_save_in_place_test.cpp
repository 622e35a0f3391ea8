// The current project file: 上書き保存 (Ctrl+S) writes it without a chooser, 専用データ保存
// (Ctrl+Shift+S) always asks, New forgets it; the unsaved-data question's third answer saves
// first; the caption names the file and shows unsaved changes.
#include "window_test_support.h"

#include "document/messages.h"
#include "ui/edit_history.h"
#include "ui/message_boxes.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

namespace {

// Drives the main window through a WindowFixture whose dialogs object holds scripted answers and
// keeps a log of what was asked, so no real chooser has to open. A test puts its answers in place,
// triggers a command or key, and then compares the file on disk (through textLine), the current
// file, the modified flag and the log. The log grows over the life of a fixture, so request counts
// within one test are running totals. All project files go into one temporary folder shared by the
// tests, which keep apart by using different file names.
const std::vector<const char*> kOneTile = {
    "Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A", "30", "0", "10485760", "16777215", "10485760", "0", "3",
};

// The bare caption, expected when the window has neither a current file nor anything unsaved. The
// captions with a name put "name[*] - " in front of it.
const QString kProgram = QStringLiteral("Pelvoran (SecondEdition)");

// The key goes to the tile text box, so the shortcut has to work while an edit box would otherwise
// take the typing. Passing Qt::ShiftModifier as extra turns it into Ctrl+Shift+S. Qt matches
// window shortcuts only in the active window, hence the f.activate() check in the tests that call
// this.
void pressCtrlS(MainWindow& m, Qt::KeyboardModifiers extra = Qt::NoModifier)
{
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_S, Qt::ControlModifier | extra);
}

// The tile texts of a project file on disk (its third line).
QByteArray textLine(const QString& path) { return fileContents(path).split('\n').value(2).trimmed(); }

} // namespace

// QTestLib runs the test slots in the order declared here, after initTestCase, and takes the rows
// for theQuestionHasThreeAnswers from the slot of the same name ending in _data. A new fixture is
// built for each of those rows.
class WindowSaveInPlaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        // A failure here makes QTestLib skip the test functions, which could not write their files
        // without the folder.
        QVERIFY(dir.isValid());
    }
    void ctrlSWritesTheOpenedFileWithoutAChooser();
    void ctrlSWithoutAFileAsksOnceThenWritesInPlace();
    void recentAndDroppedFilesBecomeCurrent();
    void aFileThatFailsValidationIsNotCurrent();
    void theQuestionHasThreeAnswers_data();
    void theQuestionHasThreeAnswers();
    void closingAnsweredSaveSavesThenCloses();
    void captionFollowsOpenEditSaveAndNew();
    void untitledCaptionOnceItHoldsSomething();
    void questionBoxHasTheThirdButton();

private:
    // Writes the one-tile project under the given name and returns its path. Its third line is
    // "A", so a tile B added and saved later shows as "A,B" in textLine.
    QString projectCopy(const QString& name)
    {
        const QString path = dir.filePath(name);
        writeProjectFile(pathBytes(path), kOneTile);
        return path;
    }
    static std::string pathBytes(const QString& path) { return path.toStdString(); }
    // Lives as long as the test object and removes the folder with its files when destroyed, so
    // files from an earlier test or data row are still there for later ones.
    QTemporaryDir dir;
};

// The third line has to go from "A" to "A,B" while the request log stays empty. The same key with
// Shift then raises the log to one request, which is answered with a cancel and must not report an
// error.
void WindowSaveInPlaceTest::ctrlSWritesTheOpenedFileWithoutAChooser()
{
    const QString path = projectCopy(QStringLiteral("opened.pvd"));
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.openAnsweringYes(path);
    QCOMPARE(m.workspace.document.tileCount(), 1);
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.workspace.modified);
    pressCtrlS(m);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{0});
    QCOMPARE(textLine(path), QByteArray("A,B"));
    QVERIFY(!m.workspace.modified);
    // The chooser item still asks, starting where it was last confirmed.
    f.dialogs.saveAnswers = {std::nullopt};
    pressCtrlS(m, Qt::ShiftModifier);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{1});
    QCOMPARE(f.dialogs.unexpected, 0);
    QCOMPARE(f.dialogs.errors, QStringList());
}

// The running total of save requests tells asking from not asking: 1 after the cancelled chooser,
// 2 after the confirmed one, still 2 after the next Ctrl+S, and 3 once New has dropped the file.
void WindowSaveInPlaceTest::ctrlSWithoutAFileAsksOnceThenWritesInPlace()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("A"));
    // A cancelled chooser leaves the document without a file.
    f.dialogs.saveAnswers = {std::nullopt};
    pressCtrlS(m);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{1});
    QVERIFY(m.projectFiles().currentFile().empty());
    const QString path = dir.filePath(QStringLiteral("chosen.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    pressCtrlS(m);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{2});
    QCOMPARE(textLine(path), QByteArray("A"));
    f.addTile(QStringLiteral("C"));
    pressCtrlS(m);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{2});
    QCOMPARE(textLine(path), QByteArray("A,C"));
    // New forgets the file: the next Ctrl+S asks again.
    m.command(CommandId::New)->trigger();
    // The save just before left nothing unsaved, so New needed no scripted answer to go through.
    QVERIFY(m.projectFiles().currentFile().empty());
    f.addTile(QStringLiteral("D"));
    f.dialogs.saveAnswers = {std::nullopt};
    pressCtrlS(m);
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{3});
    // The cancelled save of tile D must leave the earlier file exactly as its last save wrote it.
    QCOMPARE(textLine(path), QByteArray("A,C"));
    QCOMPARE(f.dialogs.unexpected, 0);
}

// Covers the two ways of opening that bypass the Open command. The dropped file replaces the
// recent one as current, so the save has to change the dropped file to "A,Z" and leave the recent
// one at "A".
void WindowSaveInPlaceTest::recentAndDroppedFilesBecomeCurrent()
{
    const QString recent = projectCopy(QStringLiteral("recent.pvd"));
    const QString dropped = projectCopy(QStringLiteral("dropped.pvd"));
    WindowFixture f;
    MainWindow& m = f.w();
    m.projectFiles().openRecentFile(recent);
    QCOMPARE(QString::fromStdString(m.projectFiles().currentFile()), recent);
    m.projectFiles().openDroppedFiles({QUrl::fromLocalFile(dropped)});
    QCOMPARE(QString::fromStdString(m.projectFiles().currentFile()), dropped);
    f.addTile(QStringLiteral("Z"));
    m.command(CommandId::SaveInPlace)->trigger();
    QCOMPARE(textLine(dropped), QByteArray("A,Z"));
    QCOMPARE(textLine(recent), QByteArray("A"));
    QCOMPARE(f.dialogs.saveRequests.size(), size_t{0});
}

// A good project is opened first so that there is a current file to lose. After the bad one is
// refused, the window must not fall back to the good path either.
void WindowSaveInPlaceTest::aFileThatFailsValidationIsNotCurrent()
{
    const QString good = projectCopy(QStringLiteral("good.pvd"));
    const QString bad = dir.filePath(QStringLiteral("bad.pvd"));
    // Has the ten lines and the settings line of kOneTile, but a different first line and empty
    // tile lines.
    writeProjectFile(pathBytes(bad), {"Not Pelvoran", "SE1.00,6,3,25,100,16777215", "", "", "", "", "", "", "", ""});
    WindowFixture f;
    MainWindow& m = f.w();
    f.openAnsweringYes(good);
    f.openAnsweringYes(bad);
    QCOMPARE(f.dialogs.messages, QStringList{QString::fromUtf8(messages::kInvalidProjectFile)});
    // Saving in place would overwrite the file that was not a project with an empty one.
    QVERIFY(m.projectFiles().currentFile().empty());
    QCOMPARE(m.windowTitle(), kProgram);
}

// goesOn tells whether New went through, and onDisk is the third line of the file afterwards,
// empty where no file was written. In the "yes" row the document is emptied while the disk keeps
// "A", because tile B is thrown away. Answering Save is not enough to go on: a cancelled chooser
// or a failed write has to stop New, or the data would be lost.
void WindowSaveInPlaceTest::theQuestionHasThreeAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("chooser");  // 0 none, 1 confirms, 2 cancels, 3 confirms a path that cannot be written
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("yes") << int(UnsavedAnswer::Yes) << true << 0 << true << QByteArray("A");
    QTest::newRow("no") << int(UnsavedAnswer::No) << true << 0 << false << QByteArray("A");
    QTest::newRow("save in place") << int(UnsavedAnswer::Save) << true << 0 << true << QByteArray("A,B");
    QTest::newRow("save, chooser") << int(UnsavedAnswer::Save) << false << 1 << true << QByteArray("A,B");
    QTest::newRow("save, chooser cancelled") << int(UnsavedAnswer::Save) << false << 2 << false << QByteArray();
    QTest::newRow("save fails") << int(UnsavedAnswer::Save) << false << 3 << false << QByteArray();
}

void WindowSaveInPlaceTest::theQuestionHasThreeAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, withFile);
    QFETCH(int, chooser);
    QFETCH(bool, goesOn);
    QFETCH(QByteArray, onDisk);
    const QString path = withFile ? projectCopy(QStringLiteral("asked.pvd")) : dir.filePath(QStringLiteral("asked-new.pvd"));
    // The "save, chooser" row leaves this file behind holding "A,B". Without the removal the two
    // rows after it, which expect nothing on disk, would read that old content.
    QFile::remove(dir.filePath(QStringLiteral("asked-new.pvd")));
    WindowFixture f;
    MainWindow& m = f.w();
    if (withFile)
        f.openAnsweringYes(path);
    else
        f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    // Two in each row: either A from the file plus B, or A and B both added by hand. It is taken
    // before New so that a refused New can be checked against it.
    const int tiles = m.workspace.document.tileCount();
    f.dialogs.unsavedAnswers = {static_cast<UnsavedAnswer>(answer)};
    if (chooser == 1)
        f.dialogs.saveAnswers = {FileChoice{path, 1}};
    else if (chooser == 2)
        f.dialogs.saveAnswers = {std::nullopt};
    else if (chooser == 3)
        f.dialogs.saveAnswers = {FileChoice{dir.filePath(QStringLiteral("no-such-folder/x.pvd")), 1}};
    m.command(CommandId::New)->trigger();
    QCOMPARE(f.dialogs.questions, QStringList{QString::fromUtf8(messages::kDiscardUnsavedData)});
    QCOMPARE(m.workspace.document.tileCount(), goesOn ? 0 : tiles);
    // Discarding and saving both end in a clean new document, so the flag is set only where New
    // was stopped.
    QCOMPARE(m.workspace.modified, !goesOn);
    QCOMPARE(textLine(path), onDisk);
    // Cancelling the chooser is the user's choice and reports nothing; only the path in a missing
    // folder gives an error.
    QCOMPARE(f.dialogs.errors.size(), chooser == 3 ? 1 : 0);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowSaveInPlaceTest::closingAnsweredSaveSavesThenCloses()
{
    const QString path = projectCopy(QStringLiteral("closing.pvd"));
    WindowFixture f;
    MainWindow& m = f.w();
    f.openAnsweringYes(path);
    f.addTile(QStringLiteral("Q"));
    f.dialogs.unsavedAnswers = {UnsavedAnswer::Save};
    // QWidget::close() returns false when the close event is refused, so this also checks that the
    // save let the window go on closing.
    QVERIFY(m.close());
    QCOMPARE(f.dialogs.questions, QStringList{QString::fromUtf8(messages::kQuitWithUnsavedData)});
    QCOMPARE(textLine(path), QByteArray("A,Q"));
}

void WindowSaveInPlaceTest::captionFollowsOpenEditSaveAndNew()
{
    const QString path = projectCopy(QStringLiteral("title.pvd"));
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.windowTitle(), kProgram);
    QVERIFY(!m.isWindowModified());
    f.addTile(QStringLiteral("A"));
    // Qt replaces "[*]" with the modified mark only on screen. windowTitle() returns the
    // placeholder unchanged, which is why the mark is checked separately through
    // isWindowModified().
    QCOMPARE(m.windowTitle(), QStringLiteral("無題[*] - Pelvoran (SecondEdition)"));
    QVERIFY(m.isWindowModified());
    // Tile A is unsaved, so Open has a question to get past before its chooser.
    f.dialogs.yesNoAnswers = {true};
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    const QString named = QStringLiteral("title.pvd[*] - ") + kProgram;
    QCOMPARE(m.windowTitle(), named);
    QVERIFY(!m.isWindowModified());
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.isWindowModified());
    // Undoing back to the opened state clears the mark and redoing sets it again, so the mark
    // follows the place in the history and is not simply set by each edit.
    m.command(CommandId::Undo)->trigger();
    QVERIFY(!m.isWindowModified());
    m.command(CommandId::Redo)->trigger();
    QVERIFY(m.isWindowModified());
    m.command(CommandId::SaveInPlace)->trigger();
    QCOMPARE(m.windowTitle(), named);
    QVERIFY(!m.isWindowModified());
    // A settings box edited is unsaved too, once its edit ends.
    m.generalSettings().marginBox()->setText(QStringLiteral("9"));
    // Setting the text from code does not end an edit as leaving the box would, so the edit is
    // recorded explicitly.
    m.history().recordBoxEdits();
    QVERIFY(m.isWindowModified());
    const QString other = dir.filePath(QStringLiteral("other.pvd"));
    f.dialogs.saveAnswers = {FileChoice{other, 1}};
    // Saving through the chooser makes the chosen path the current file in place of title.pvd.
    m.command(CommandId::Save)->trigger();
    QCOMPARE(m.windowTitle(), QStringLiteral("other.pvd[*] - ") + kProgram);
    QVERIFY(!m.isWindowModified());
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.windowTitle(), kProgram);
    QVERIFY(!m.isWindowModified());
    QCOMPARE(f.dialogs.unexpected, 0);
}

// The untitled caption depends on unsaved content, not on tiles: undoing the only tile brings back
// the bare name, while an edited margin with no tile at all is enough for the untitled one.
void WindowSaveInPlaceTest::untitledCaptionOnceItHoldsSomething()
{
    const QString untitled = QStringLiteral("無題[*] - Pelvoran (SecondEdition)");
    WindowFixture f;
    MainWindow& m = f.w();
    QCOMPARE(m.windowTitle(), QStringLiteral("Pelvoran (SecondEdition)"));
    // A tile, undone and redone.
    f.addTile(QStringLiteral("A"));
    QCOMPARE(m.windowTitle(), untitled);
    QVERIFY(m.isWindowModified());
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.windowTitle(), QStringLiteral("Pelvoran (SecondEdition)"));
    QVERIFY(!m.isWindowModified());
    m.command(CommandId::Redo)->trigger();
    QCOMPARE(m.windowTitle(), untitled);
    QVERIFY(m.isWindowModified());
    // New, then unsaved data without a tile: a settings box edited.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.windowTitle(), QStringLiteral("Pelvoran (SecondEdition)"));
    m.generalSettings().marginBox()->setText(QStringLiteral("9"));
    m.history().recordBoxEdits();
    QCOMPARE(m.windowTitle(), untitled);
    QVERIFY(m.isWindowModified());
    // Saved, it takes the file's name, with the same mark.
    const QString path = dir.filePath(QStringLiteral("named.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Save)->trigger();
    QCOMPARE(m.windowTitle(), QStringLiteral("named.pvd[*] - Pelvoran (SecondEdition)"));
    QVERIFY(!m.isWindowModified());
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.isWindowModified());
    QCOMPARE(f.dialogs.unexpected, 0);
}

// The box is only set up and never shown, so its texts and buttons can be read without an event
// loop waiting for a click.
void WindowSaveInPlaceTest::questionBoxHasTheThirdButton()
{
    QMessageBox box;
    const YesNoSaveButtons buttons = setUpYesNoSaveBox(box, QString::fromUtf8(messages::kDiscardUnsavedData));
    QCOMPARE(box.windowTitle(), QStringLiteral("確認"));
    QCOMPARE(box.text(), QString::fromUtf8(messages::kDiscardUnsavedData));
    QCOMPARE(box.icon(), QMessageBox::Question);
    QCOMPARE(box.buttons().size(), 3);
    QCOMPARE(buttons.yes->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(buttons.save->text(), QStringLiteral("保存(&S)"));
    QCOMPARE(box.defaultButton(), buttons.yes);
    // Before the box is shown, escapeButton() returns only a button that was set explicitly.
    // Escape therefore gives the answer that keeps the data, while Enter gives yes.
    QCOMPARE(box.escapeButton()->text(), QStringLiteral("いいえ(&N)"));
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(WindowSaveInPlaceTest)
#include "window_save_in_place_test.moc"
