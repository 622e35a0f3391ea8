// The file commands from the window: open and save the project file, export the image, the
// file given on the command line, and a damaged file reported once.
#include "window_test_support.h"

#include "document/cp932.h"
#include "ui/qt_color.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

namespace {

// Writes `lines` (UTF-8 source text) as a CP932 CR LF line file.
QString writeProject(const QTemporaryDir& dir, const char* name, const std::vector<const char*>& lines)
{
    // The path stays a QString for the choosers, which hand it to the window, and becomes encoded
    // bytes only for the writer, which takes a std::string.
    const QString path = dir.filePath(QString::fromUtf8(name));
    writeProjectFile(QFile::encodeName(path).toStdString(), lines);
    return path;
}

// The first line is the header, the second the settings, and the remaining eight hold one tile
// attribute per line with one value per tile: "30,24" gives the first tile height 30 and the
// second 24. The settings line mixes odd but accepted forms on purpose;
// openLoadsTheFileAndShowsItsSettings checks what becomes of them. Tests that need a broken file
// change a copy, so the line positions matter to them.
const std::vector<const char*> kTwoTiles = {
    "Pelvoran SE", "SE1.00,\" 7\",$10,abc,,255", "A,山", "30,24", "0,-1", "10485760,255", "16777215,65535",
    "10485760,0", "0,1", "3,2",
};

} // namespace

// Each test builds its own WindowFixture and fills the answer lists of f.dialogs before it
// triggers a command, because the command runs to its end inside trigger() and asks for its
// answers there. The temporary folder is the one thing the tests share, so a file name written by
// one test must not be one that another expects to be absent, such as none.pvd.
class WindowFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this once before the first test, so the fonts are set before a window
        // exists.
        setUpFonts();
        // A failure here keeps the tests from running at all, which is better than having them
        // fail one by one on paths that cannot be written.
        QVERIFY(dir.isValid());
    }

    void openCancelledKeepsTheTilesAndTheClosingQuestion();
    void openAnsweredNoChangesNothing();
    void openLoadsTheFileAndShowsItsSettings();
    void openAFileThatFailsValidation();
    void openAMissingFileReportsIt();
    void damagedFileIsReportedOnceNotOnEveryRepaint();
    void saveWritesTheFileAndClearsModified();
    void saveCancelledOrFailedLeavesModified();
    void saveThenOpenGivesTheSameDocument();
    void exportFormatFollowsTheChosenEntryAlone();
    void exportOverTheOpenProjectIsRefused();
    void projectFileGivenAtStartOpensWithoutTheChooser();
    void aRecoveredDocumentIsShownAsAnUnsavedStep();
    void savedNewAndCleanClosingAreAnnounced();

private:
    QTemporaryDir dir;
};

void WindowFilesTest::openCancelledKeepsTheTilesAndTheClosingQuestion()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // The unsaved tile makes Open ask first. The yes lets it go on to the chooser, and the nullopt
    // then stands for a chooser that is cancelled.
    f.dialogs.yesNoAnswers = {true};
    f.dialogs.openAnswers = {std::nullopt};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(m.workspace.document.tileCount(), 1);
    // Cancelling the chooser keeps the unsaved tiles unsaved: closing still asks.
    QVERIFY(m.workspace.modified);
    f.dialogs.yesNoAnswers = {false};
    // The refused question stops the closing, so close() returns false and the number of questions
    // goes from 1 to 2.
    QVERIFY(!m.close());
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(m.projectFiles().projectOpenChooser.lastPath, QString());
}

void WindowFilesTest::openAnsweredNoChangesNothing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.dialogs.yesNoAnswers = {false};
    m.command(CommandId::Open)->trigger();
    // The no must end the command before the chooser is shown, not merely discard what was chosen.
    QCOMPARE(f.dialogs.openRequests.size(), size_t{0});
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QVERIFY(m.workspace.modified);
}

void WindowFilesTest::openLoadsTheFileAndShowsItsSettings()
{
    const QString path = writeProject(dir, "two.pvd", kTwoTiles);
    WindowFixture f;
    MainWindow& m = f.w();
    // Both boxes are filled so that the checks below can tell them apart: opening a file drops the
    // pending text but keeps the typed height.
    m.tileEditor().textBox()->setText(QStringLiteral("pending"));
    m.tileEditor().heightBox()->setText(QStringLiteral("44"));
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    // Typing in the tile editor is no change to the document, so Open has nothing to ask about.
    QCOMPARE(f.dialogs.questions.size(), 0);
    QCOMPARE(f.dialogs.errors, QStringList());
    // This refers to an entry in the list of requests. Read it before the second Open below, which
    // adds another entry and may move the stored ones.
    const FileChooser& request = f.dialogs.openRequests.at(0);
    QCOMPARE(request.defaultExtension, QStringLiteral("csv"));
    QCOMPARE(request.filters.size(), 2);
    QCOMPARE(request.filters[0].shown, QStringLiteral("Pelvoranデータ (*.pvd)"));
    QCOMPARE(request.filters[1].pattern, QStringLiteral("*.*"));

    // The settings line is SE1.00," 7",$10,abc,,255. The quoted margin loses its leading blank and
    // shows 7, $10 is hexadecimal and shows 16, and abc and the empty field fall back to the start
    // values 25 and 100. The last number, 255, is the background colour red.
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("7"));
    QCOMPARE(m.generalSettings().frameWidthBox()->text(), QStringLiteral("16"));
    QCOMPARE(m.generalSettings().cornerPercentBox()->text(), QStringLiteral("25"));
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("100"));
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, kRed);
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 2);
    // The display entries are the bare tile texts.
    QCOMPARE(m.tileListPanel().tileList()->model()->index(1, 0).data().toString(), QStringLiteral("山"));
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("44"));
    QVERIFY(!m.workspace.modified);
    QCOMPARE(m.projectFiles().projectOpenChooser.lastPath, path);
    // The open and save choosers remember their paths separately, so opening a file must leave the
    // save chooser without one.
    QCOMPARE(m.projectFiles().projectSaveChooser.lastPath, QString());
    // Opening renders the image by itself, with no press of the refresh button.
    QVERIFY(m.workspace.renderer.imageWidth() > 0);

    // The next opening starts from the remembered path.
    f.dialogs.openAnswers = {std::nullopt};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(f.dialogs.openRequests.at(1).lastPath, path);
}

void WindowFilesTest::openAFileThatFailsValidation()
{
    std::vector<const char*> lines = kTwoTiles;
    // One blank after the header text is enough for the file to be refused, so the header has to
    // match exactly.
    lines[0] = "Pelvoran SE ";
    const QString path = writeProject(dir, "bad-header.pvd", lines);
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // A margin other than the start value shows below whether the settings were reset: 12 must go
    // back to 6.
    m.generalSettings().marginBox()->setText(QStringLiteral("12"));
    f.openAnsweringYes(path);
    // A file that can be read but is not valid is told as a message, while one that cannot be
    // opened is an error. The two lists keep these cases apart.
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("ファイルが正しくありません。")});
    QCOMPARE(f.dialogs.errors, QStringList());
    // The old tile is not kept when validation fails. The window is left with an empty, unmodified
    // document, as after New.
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 0);
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    QVERIFY(!m.workspace.modified);
}

void WindowFilesTest::openAMissingFileReportsIt()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QString path = dir.filePath(QStringLiteral("none.pvd"));
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    // The file was never written, so opening it fails. That gives one error and leaves the empty
    // document and the window in place.
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(f.dialogs.errors[0], QStringLiteral("ファイル %1 は開けません.").arg(path));
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QVERIFY(m.isVisible());
}

void WindowFilesTest::damagedFileIsReportedOnceNotOnEveryRepaint()
{
    // An inverted tile's text colour is read by its row but not by the render.
    std::vector<const char*> lines = kTwoTiles;
    // Index 4 is the line of inversion flags, where -1 means inverted, and index 5 the line of
    // text colours. With both tiles inverted the render passes over "oops", so the error can come
    // only from painting the first row.
    lines[4] = "-1,-1";
    lines[5] = "oops,255";
    const QString path = writeProject(dir, "damaged.pvd", lines);
    WindowFixture f;
    MainWindow& m = f.w();
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    // The row meets the unreadable colour again on each of these repaints, yet the list of errors
    // must still hold a single entry.
    f.repaintTileList(4);
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'oops' は整数ではありません.")});
    QVERIFY(m.isVisible());

    // A file whose render fails with the same message as its rows: the command's report is the only one.
    lines[4] = "0,0";
    const QString second = writeProject(dir, "damaged2.pvd", lines);
    // The report from the first file is removed, so the comparison below counts the second file
    // alone.
    f.dialogs.errors.clear();
    f.dialogs.openAnswers = {FileChoice{second, 1}};
    m.command(CommandId::Open)->trigger();
    f.repaintTileList(3);
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'oops' は整数ではありません.")});
}

void WindowFilesTest::saveWritesTheFileAndClearsModified()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // The leading blank is there to show that the margin is saved as typed: the file below holds "
    // 7" in quotes, not 7.
    m.generalSettings().marginBox()->setText(QStringLiteral(" 7"));
    const QString path = dir.filePath(QStringLiteral("saved.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 2}};
    m.command(CommandId::Save)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
    QVERIFY(!m.workspace.modified);
    const FileChooser& request = f.dialogs.saveRequests.at(0);
    QCOMPARE(request.defaultExtension, QStringLiteral("csv"));
    QCOMPARE(request.filterIndex, 1);
    // The whole file is compared byte by byte, with the CR LF after its last line. The settings
    // are margin, frame width, corner percentage, scale and background colour; then come the
    // tile's text, height, inversion flag, three colours, shape and vertical position. 16777215 is
    // white.
    QCOMPARE(fileContents(path), QByteArray("Pelvoran SE\r\nSE1.00,\" 7\",3,25,100,16777215\r\nA\r\n30\r\n0\r\n"
                                        "10485760\r\n16777215\r\n10485760\r\n0\r\n3\r\n"));
    // The chooser remembers its own path and entry; the open chooser does not learn them.
    QCOMPARE(m.projectFiles().projectSaveChooser.lastPath, path);
    QCOMPARE(m.projectFiles().projectSaveChooser.filterIndex, 2);
    QCOMPARE(m.projectFiles().projectOpenChooser.lastPath, QString());
}

void WindowFilesTest::saveCancelledOrFailedLeavesModified()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const QString badPath = dir.filePath(QStringLiteral("no-such-folder/x.pvd"));
    // The answers are used in order: the first Save is cancelled, and the second gets a path whose
    // folder does not exist, so the file cannot be created.
    f.dialogs.saveAnswers = {std::nullopt, FileChoice{badPath, 1}};
    m.command(CommandId::Save)->trigger();
    QVERIFY(m.workspace.modified);
    QCOMPARE(m.projectFiles().projectSaveChooser.lastPath, QString());
    m.command(CommandId::Save)->trigger();
    QVERIFY(m.workspace.modified);
    // There is one error for two attempts, since cancelling reports nothing.
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("ファイル %1 を作成できません.").arg(badPath)});
}

void WindowFilesTest::saveThenOpenGivesTheSameDocument()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // The texts are the hard cases of the line format: a character outside ASCII, a blank, quotes
    // together with the separating comma, and an empty text.
    for (const char* text : {"山", "x y", "\"q\",", ""})
        f.addTile(QString::fromUtf8(text));
    m.generalSettings().scalePercentBox()->setText(QStringLiteral("150"));
    // This has to be a copy taken now, because New empties the document in the window before the
    // comparison.
    const TileDocument saved = m.workspace.document;
    const QString path = dir.filePath(QStringLiteral("roundtrip.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Save)->trigger();
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    // The scale is back at 100 here, so the 150 found after opening can only have come from the
    // file.
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("100"));
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
    // The entries are pointers, so they are dereferenced to compare the contents of the eight
    // lists and not their addresses.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(*m.workspace.document.attributeLists()[i], *saved.attributeLists()[i]);
    QCOMPARE(m.workspace.document.displayList.items(), saved.textList.items());
    QCOMPARE(m.generalSettings().scalePercentBox()->text(), QStringLiteral("150"));
}

void WindowFilesTest::exportFormatFollowsTheChosenEntryAlone()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    // The path ends in .bmp but the second entry is chosen, so the two disagree about the format.
    // The nullopt cancels the second export, which serves only to look at its request.
    f.dialogs.saveAnswers = {FileChoice{path, 2}, std::nullopt};
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
    // The file starts with the PNG signature, so the chosen entry decided the format and the
    // extension had no say.
    QCOMPARE(fileContents(path).left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const FileChooser& first = f.dialogs.saveRequests.at(0);
    QCOMPARE(first.defaultExtension, QStringLiteral("bmp"));
    QCOMPARE(first.filterIndex, 1);
    QCOMPARE(first.filters.size(), 4);
    QCOMPARE(first.filters[3].shown, QStringLiteral("SVG (*.svg)"));
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.at(1).filterIndex, 2);
    QCOMPARE(f.dialogs.saveRequests.at(1).lastPath, path);
    // Exporting the image does not save the tiles, so the document stays modified.
    QVERIFY(m.workspace.modified);
}

// The project file the document came from is no place for its image, by name or through a
// link; saving the project there again is what Save is for.
void WindowFilesTest::exportOverTheOpenProjectIsRefused()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QString path = writeProject(dir, "own.pvd", kTwoTiles);
    const QByteArray project = fileContents(path);
    // The link has another name and extension, so comparing path texts would not reveal that it
    // leads to the project file.
    const QString link = dir.filePath(QStringLiteral("own-link.png"));
    QVERIFY(QFile::link(path, link));
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 2);
    f.dialogs.saveAnswers = {FileChoice{path, 2}, FileChoice{link, 1}};
    m.command(CommandId::Export)->trigger();
    m.command(CommandId::Export)->trigger();
    // The extra parentheses keep the commas of the braced list from being taken as separate
    // arguments of the macro.
    QCOMPARE(f.dialogs.errors, (QStringList{QStringLiteral("ファイル %1 を作成できません.").arg(path),
                                            QStringLiteral("ファイル %1 を作成できません.").arg(link)}));
    QCOMPARE(fileContents(path), project);
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Save)->trigger();
    // The count is still 2, so Save accepted the path that Export refused.
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(m.workspace.document.tileCount(), 2);
}

void WindowFilesTest::projectFileGivenAtStartOpensWithoutTheChooser()
{
    const QString path = writeProject(dir, "argument.pvd", kTwoTiles);
    WindowFixture f;
    MainWindow& m = f.w();
    // This is called directly in place of the Open command, so a chooser must not appear.
    m.projectFiles().openProjectFile(path);
    QCOMPARE(f.dialogs.openRequests.size(), size_t{0});
    QCOMPARE(f.dialogs.unexpected, 0);
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("7"));
    QVERIFY(!m.workspace.modified);
}

void WindowFilesTest::aRecoveredDocumentIsShownAsAnUnsavedStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    m.generalSettings().marginBox()->setText(QStringLiteral("9"));
    const QString path = dir.filePath(QStringLiteral("recovered.pvd"));
    f.dialogs.saveAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Save)->trigger();
    // The file holds margin 9 and the window 11. The snapshot must therefore carry the unsaved
    // state along with the path of the file it belongs to.
    m.generalSettings().marginBox()->setText(QStringLiteral("11"));
    const ProjectFilesController::Snapshot kept = m.projectFiles().snapshot();
    QCOMPARE(kept.file, QFile::encodeName(path).toStdString());
    QCOMPARE(kept.settings.marginText, std::string("11"));

    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    // The second argument names the step, and this name turns up in the caption of Undo below.
    m.projectFiles().showRecoveredDocument(kept, QStringLiteral("復元"));
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 2);
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("11"));
    // New came in between, so this shows that the recovery brings the file back too, not just the
    // tiles and settings.
    QCOMPARE(m.projectFiles().currentFile(), kept.file);
    QVERIFY(m.workspace.modified);
    QVERIFY(m.isWindowModified());
    QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 復元(&U)"));
    m.command(CommandId::Undo)->trigger();
    // Undo takes back the recovery as one step and returns to the empty document that New had
    // left.
    QCOMPARE(m.workspace.document.tileCount(), 0);
}

void WindowFilesTest::savedNewAndCleanClosingAreAnnounced()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QSignalSpy settled(&m.projectFiles(), &ProjectFilesController::documentSettled);
    f.addTile(QStringLiteral("A"));
    // Editing alone announces nothing; the spy is in place before the first tile so that this can
    // be seen.
    QCOMPARE(settled.count(), 0);
    // A cancelled save, a failed one and a closing the user refuses announce nothing.
    f.dialogs.saveAnswers = {std::nullopt, FileChoice{dir.filePath(QStringLiteral("no-such-folder/x.pvd")), 1}};
    m.command(CommandId::Save)->trigger();
    m.command(CommandId::Save)->trigger();
    f.dialogs.yesNoAnswers = {false};
    QVERIFY(!m.close());
    QCOMPARE(settled.count(), 0);
    f.dialogs.saveAnswers = {FileChoice{dir.filePath(QStringLiteral("settled.pvd")), 1}};
    m.command(CommandId::Save)->trigger();
    // From here each successful step adds one signal: the save makes 1, New makes 2 and the
    // closing makes 3. After the save the document is unmodified, so New and close() go ahead
    // without a question.
    QCOMPARE(settled.count(), 1);
    m.command(CommandId::New)->trigger();
    QCOMPARE(settled.count(), 2);
    QVERIFY(m.close());
    QCOMPARE(settled.count(), 3);
}

// The macro supplies main(). The moc file is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(WindowFilesTest)
#include "window_files_test.moc"
