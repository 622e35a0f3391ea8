// The window's recovery file: written after a step that leaves unsaved edits, bursts gathered
// into one write, removed by a save, New, an undo to the saved state and a clean close; one
// file a window; at start a file of a window no longer running is offered and recovered with
// its tiles, settings and file name, unsaved, or put aside.
#include "window_test_support.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "files/process_identity.h"
#include "files/recovery_folder.h"
#include "ended_process.h"
#include "scratch_folder.h"
#include "tile_builder.h"
#include "ui/edit_history.h"
#include "ui/file_choosers.h"
#include "ui/qt_color.h"
#include "ui/recovery_controller.h"
#include "ui/recovery_question.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using namespace pelvoran;
using pelvoran::test::endedProcess;
using namespace std::chrono_literals;

namespace {

// Long enough that a burst of steps made without the event loop fits in it; the waits below
// end on the signal, not on the clock.
constexpr auto kDelay = 50ms;
constexpr int kPatience = 300000;

struct RecoveringWindow {
    explicit RecoveringWindow(const std::string& state)
        : recovery(&f.w().recovery())
    {
        recovery->keepIn(RecoveryFolder::open(state), kDelay);
    }
    WindowFixture f;
    RecoveryController* recovery; // the window's own
    MainWindow& w() { return f.w(); }

    // Waits until what the last step asked for is on the disk.
    bool settle() { return QTest::qWaitFor([this] { return recovery->isIdle(); }, kPatience); }
};

} // namespace

class RecoveryWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void init() { scratch = std::make_unique<test::ScratchFolder>(); }
    void cleanup() { scratch.reset(); }

    void aStepIsWrittenWithTheDocumentAndItsFile();
    void aBurstOfStepsIsOneWrite();
    void savingNewUndoAndClosingRemoveTheFile();
    void eachWindowKeepsItsOwnFile();
    void theFileOfAnEndedWindowIsRecovered();
    void aDeclinedFileIsPutAsideThenRemoved();
    void aRunningWindowsFileIsNotOffered();
    void withoutAFolderNothingIsKept();
    void aWindowNotGivenAFolderWritesNothing();
    void theQuestionBoxRecoversByDefault();

private:
    std::string state() const { return scratch->path("state"); }
    std::string folderPath() const { return state() + "/pelvoran/recovery"; }
    RecoveryFolder folder() const { return *RecoveryFolder::open(state()); }
    test::Names files() const { return test::namesIn(folderPath()); }

    std::unique_ptr<test::ScratchFolder> scratch;
};

void RecoveryWindowTest::aStepIsWrittenWithTheDocumentAndItsFile()
{
    RecoveringWindow r(state());
    QSignalSpy updated(r.recovery, &RecoveryController::fileUpdated);
    r.w().generalSettings().marginBox()->setText(QStringLiteral("9"));
    r.f.addTile(QStringLiteral("あ"));
    QVERIFY(r.settle());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(files(), test::Names{r.recovery->fileName()});
    const std::optional<RecoveryRecord> record = folder().read(r.recovery->fileName());
    QVERIFY(record);
    QCOMPARE(record->document.textList.at(0), cp("あ"));
    QCOMPARE(record->document.tileCount(), 1);
    QCOMPARE(record->settings.marginText, std::string("9"));
    QCOMPARE(record->header.projectFile, std::string());
    QVERIFY(record->header.writer == currentProcess());

    // Saved under a name, then edited: the file names the project file.
    const QString path = QString::fromStdString(scratch->path("a.pvd"));
    r.f.dialogs.saveAnswers = {FileChoice{path, 1}};
    r.w().command(CommandId::Save)->trigger();
    QVERIFY(r.settle());
    r.f.addTile(QStringLiteral("B"));
    QVERIFY(r.settle());
    const std::optional<RecoveryRecord> named = folder().read(r.recovery->fileName());
    QVERIFY(named);
    QCOMPARE(named->header.projectFile, pathBytes(path));
    QCOMPARE(named->document.tileCount(), 2);
}

void RecoveryWindowTest::aBurstOfStepsIsOneWrite()
{
    RecoveringWindow r(state());
    QSignalSpy updated(r.recovery, &RecoveryController::fileUpdated);
    // Steps one after another, as a held key makes them, without the event loop between.
    for (const char* text : {"1", "2", "3", "4", "5"}) {
        r.w().tileEditor().textBox()->setText(QString::fromLatin1(text));
        r.w().tileCommands().addTile();
    }
    QVERIFY(r.settle());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(folder().read(r.recovery->fileName())->document.tileCount(), 5);
}

void RecoveryWindowTest::savingNewUndoAndClosingRemoveTheFile()
{
    auto r = std::make_unique<RecoveringWindow>(state());
    const std::string name = r->recovery->fileName();
    r->f.addTile(QStringLiteral("A"));
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{name});

    r->f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(scratch->path("a.pvd")), 1}};
    r->w().command(CommandId::Save)->trigger();
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{}); // a save

    r->f.addTile(QStringLiteral("B"));
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{name});
    r->w().tileCommands().undo();
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{}); // an undo to the saved state

    r->w().tileCommands().redo();
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{name});
    r->f.dialogs.yesNoAnswers = {true};
    r->w().command(CommandId::New)->trigger();
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{}); // New

    r->f.addTile(QStringLiteral("C"));
    QVERIFY(r->settle());
    QCOMPARE(files(), test::Names{name});
    r->f.dialogs.yesNoAnswers = {true};
    QVERIFY(r->w().close());
    r.reset();
    QCOMPARE(files(), test::Names{}); // a clean close
}

void RecoveryWindowTest::eachWindowKeepsItsOwnFile()
{
    RecoveringWindow first(state()), second(state());
    first.f.addTile(QStringLiteral("1"));
    second.f.addTile(QStringLiteral("2"));
    second.f.addTile(QStringLiteral("2"));
    QVERIFY(first.settle());
    QVERIFY(second.settle());
    QVERIFY(first.recovery->fileName() != second.recovery->fileName());
    QCOMPARE(folder().read(first.recovery->fileName())->document.tileCount(), 1);
    QCOMPARE(folder().read(second.recovery->fileName())->document.tileCount(), 2);
    // Neither is offered while both run.
    QCOMPARE(folder().filesOfEndedWindows(), std::vector<std::string>{});
}

void RecoveryWindowTest::theFileOfAnEndedWindowIsRecovered()
{
    RecoveryRecord left;
    left.header.projectFile = scratch->path("strip.pvd");
    left.header.writer = endedProcess();
    left.document = test::documentOf({{.text = "X"}, {.text = cp("文字"), .height = "40"}});
    left.settings.marginText = "11";
    left.settings.scalePercentText = "150";
    left.settings.backgroundColor = 65280;
    const std::string leftName = folder().freshName();
    folder().write(leftName, left);

    RecoveringWindow r(state());
    r.f.dialogs.yesNoAnswers = {true};
    QVERIFY(r.recovery->offerRecovery());
    QCOMPARE(r.f.dialogs.questions, QStringList{QString::fromUtf8(messages::kRecoverQuestion)});
    QCOMPARE(QString::fromUtf8(messages::kRecoverQuestion), QStringLiteral("前回終了時に保存されていなかった編集を復元しますか？"));
    QVERIFY(r.w().workspace.document == left.document);
    QCOMPARE(r.w().generalSettings().marginBox()->text(), QStringLiteral("11"));
    QCOMPARE(r.w().generalSettings().scalePercentBox()->text(), QStringLiteral("150"));
    QCOMPARE(r.w().generalSettings().backgroundColorChooser.color, 65280);
    QCOMPARE(r.w().projectFiles().currentFile(), left.header.projectFile);
    QVERIFY(r.w().workspace.modified);
    QVERIFY(r.w().isWindowModified());
    QVERIFY(r.w().windowTitle().startsWith(QStringLiteral("strip.pvd")));
    // One step: undone, it leaves the window as it started.
    QCOMPARE(r.w().command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 復元(&U)"));
    QCOMPARE(r.w().history().stack().count(), 1);

    // The file is this window's own now, and says so once written again.
    QVERIFY(r.settle());
    QCOMPARE(files(), test::Names{r.recovery->fileName()});
    const std::optional<RecoveryRecord> own = folder().read(r.recovery->fileName());
    QVERIFY(own);
    QVERIFY(own->header.writer == currentProcess());
    QVERIFY(own->document == left.document);
    QCOMPARE(folder().filesOfEndedWindows(), std::vector<std::string>{});

    // Closing asks as for any unsaved document.
    r.f.dialogs.yesNoAnswers = {false};
    QVERIFY(!r.w().close());
    QCOMPARE(r.f.dialogs.questions.last(), QString::fromUtf8(messages::kQuitWithUnsavedData));
}

void RecoveryWindowTest::aDeclinedFileIsPutAsideThenRemoved()
{
    RecoveryRecord left;
    left.header.writer = endedProcess();
    left.document = test::documentOf({{.text = "X"}});
    folder().write(folder().freshName(), left);
    {
        RecoveringWindow r(state());
        r.f.dialogs.yesNoAnswers = {false};
        QVERIFY(!r.recovery->offerRecovery());
        QCOMPARE(r.f.dialogs.questions.size(), 1);
        QCOMPARE(r.w().workspace.document.tileCount(), 0);
        QVERIFY(!r.w().workspace.modified);
        QCOMPARE(files().size(), std::size_t{1});
        QVERIFY(files().front().starts_with("declined-"));
    }
    RecoveringWindow next(state());
    QVERIFY(!next.recovery->offerRecovery());
    QCOMPARE(next.f.dialogs.questions, QStringList{});
    QCOMPARE(files(), test::Names{});

    // A window edited already is not asked: the file waits for the next start.
    folder().write(folder().freshName(), left);
    next.f.addTile(QStringLiteral("A"));
    QVERIFY(!next.recovery->offerRecovery());
    QCOMPARE(next.f.dialogs.questions, QStringList{});
    QCOMPARE(folder().filesOfEndedWindows().size(), std::size_t{1});
}

void RecoveryWindowTest::aRunningWindowsFileIsNotOffered()
{
    RecoveringWindow running(state());
    running.f.addTile(QStringLiteral("A"));
    QVERIFY(running.settle());
    RecoveringWindow starting(state());
    QVERIFY(!starting.recovery->offerRecovery());
    QCOMPARE(starting.f.dialogs.questions, QStringList{});
    QCOMPARE(files(), test::Names{running.recovery->fileName()});
}

void RecoveryWindowTest::withoutAFolderNothingIsKept()
{
    test::writeBytes(state(), "a file where the folder belongs");
    RecoveringWindow r(state());
    r.f.addTile(QStringLiteral("A"));
    QVERIFY(r.settle());
    QVERIFY(!r.recovery->offerRecovery());
    QCOMPARE(r.f.dialogs.questions, QStringList{});
    QCOMPARE(test::readBytes(state()), std::string("a file where the folder belongs"));
}

void RecoveryWindowTest::aWindowNotGivenAFolderWritesNothing()
{
    // The state folder the program would use: a window made without being given it (every
    // window test's) keeps nothing there, however long it is left.
    const char* oldState = getenv("XDG_STATE_HOME");
    const std::string keepState = oldState ? oldState : "";
    setenv("XDG_STATE_HOME", state().c_str(), 1);
    {
        WindowFixture f;
        f.addTile(QStringLiteral("A"));
        f.w().generalSettings().marginBox()->setText(QStringLiteral("9"));
        f.w().history().recordBoxEdits();
        QTest::qWait(4 * static_cast<int>(RecoveryController::kWriteDelay.count()));
        QVERIFY(f.w().recovery().isIdle());
        QVERIFY(f.w().recovery().fileName().empty());
        QVERIFY(!f.w().recovery().offerRecovery());
    }
    oldState ? setenv("XDG_STATE_HOME", keepState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    QVERIFY(!std::filesystem::exists(state()));
}

void RecoveryWindowTest::theQuestionBoxRecoversByDefault()
{
    QMessageBox box;
    QPushButton* recover = setUpRecoveryBox(box, QString::fromUtf8(messages::kRecoverQuestion));
    QCOMPARE(box.windowTitle(), QStringLiteral("確認"));
    QCOMPARE(box.text(), QStringLiteral("前回終了時に保存されていなかった編集を復元しますか？"));
    QCOMPARE(box.defaultButton(), recover);
    QCOMPARE(recover->text(), QStringLiteral("復元(&R)"));
    QVERIFY(box.escapeButton() != recover);
    QCOMPARE(box.escapeButton()->text(), QStringLiteral("復元しない(&N)"));
}

QTEST_MAIN(RecoveryWindowTest)
#include "recovery_window_test.moc"
