// kill -9 at random moments of a scripted editing session: the recovery file left always holds
// the document after the last command the session finished, or after the one before it (no
// file where that document was saved), and a new window recovers exactly that document.
// PELVORAN_KILL_RUNS sets the number of runs (5 by default), PELVORAN_KILL_SEED the first seed.
#include "window_test_support.h"

#include "files/project_file.h"
#include "files/recovery_folder.h"
#include "scratch_folder.h"
#include "ui/recovery_controller.h"

#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pelvoran;

namespace {

// The session gets this as its last argument. The kill point is drawn from 1 to 31, and 31 is
// never printed, so that draw lets the session run through to "end".
constexpr int kCommands = 30;
constexpr int kDelayMs = 20;

// The session, its output read line by line.
class Session {
public:
    // When pipe or fork fails, pid_ stays negative: nextLine() then returns an empty line, which
    // the test reports as a session that ended early, and kill() does nothing.
    Session(const std::string& state, const std::string& expected, unsigned seed)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string seedText = std::to_string(seed), delay = std::to_string(kDelayMs),
                              commands = std::to_string(kCommands);
            execl(PELVORAN_KILL_SESSION_PATH, PELVORAN_KILL_SESSION_PATH, state.c_str(), expected.c_str(),
                  seedText.c_str(), delay.c_str(), commands.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit ends the child without running the exit
            // handlers or flushing the stdio buffers it copied from the test.
            _exit(127);
        }
        // With a write end still open here, read would never see the end of the pipe, and reading
        // on after the kill would hang.
        close(out[1]);
        output_ = out[0];
    }
    // A failed QVERIFY2 returns from the test early, so the kill here is what ends a session that
    // would otherwise sleep forever.
    ~Session()
    {
        kill();
        if (output_ >= 0)
            close(output_);
    }

    // The next line; empty at the end.
    std::string nextLine()
    {
        std::string line;
        char c;
        for (;;) {
            const ssize_t n = read(output_, &c, 1);
            // A signal that interrupts the read is not the end of the output.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n')
                return line;
            line += c;
        }
    }

    void kill()
    {
        // kill with a pid of -1 would signal every process the user may signal. The check also
        // makes a second call harmless.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Until it is waited for, a killed process keeps its process ID as a zombie, so the
        // recovery folder is looked at only after this.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// What the session wrote down after command `n` (0: the empty window it started with).
struct Expected {
    bool clean = true;
    TileDocument document;
    DocumentSettings settings;
    std::string projectFile;
};

// The session writes these files before it prints `n`, so they are complete for every number the
// test has read.
Expected expectedAfter(const std::string& folder, int n)
{
    Expected e;
    const std::string base = folder + "/" + std::to_string(n);
    if (n == 0 || access((base + ".clean").c_str(), F_OK) == 0)
        return e;
    if (loadProject(base + ".pvd", e.document, e.settings)) {
        e.clean = false;
        e.projectFile = test::readBytes(base + ".name");
    }
    return e;
}

// A clean state matches no record, since a recovery file should exist only for unsaved edits.
bool sameAs(const Expected& e, const RecoveryRecord& r)
{
    return !e.clean && e.document == r.document && e.settings == r.settings && e.projectFile == r.header.projectFile;
}

int envNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

} // namespace

class RecoveryKillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void aKilledSessionLeavesItsLastOrNextToLastDocument();
};

void RecoveryKillTest::aKilledSessionLeavesItsLastOrNextToLastDocument()
{
    const int runs = envNumber("PELVORAN_KILL_RUNS", 5);
    // The mask keeps the random value within a non-negative int, so the seed printed at the end
    // can be given back through the variable.
    const unsigned firstSeed = static_cast<unsigned>(envNumber("PELVORAN_KILL_SEED", static_cast<int>(std::random_device()() & 0x7fffffff)));
    int last = 0, beforeLast = 0, saved = 0, finished = 0;
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = firstSeed + static_cast<unsigned>(run);
        const QByteArray where = "seed " + QByteArray::number(seed);
        std::mt19937 random(seed);
        test::ScratchFolder scratch;
        const std::string state = scratch.path("state"), expected = scratch.path("expected");
        QVERIFY2(mkdir(expected.c_str(), 0700) == 0, where);

        // The kill lands after a random command, a random time into the write that follows.
        const int afterCommand = std::uniform_int_distribution<int>(1, kCommands + 1)(random);
        // From 0 to 60000 microseconds, three times the write delay, so the kill can come before,
        // during or after the write.
        const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3 * kDelayMs * 1000)(random));
        int reported = 0;
        {
            Session session(state, expected, seed);
            for (;;) {
                const std::string line = session.nextLine();
                QVERIFY2(!line.empty(), where + ": the session ended early");
                if (line == "end")
                    break;
                reported = std::stoi(line);
                if (reported == afterCommand)
                    break;
            }
            std::this_thread::sleep_for(pause);
            // The kill comes first, so that the lines left in the pipe are finite and the loop
            // below ends.
            session.kill();
            // A command may have been reported after the pause.
            for (std::string line = session.nextLine(); !line.empty(); line = session.nextLine())
                if (line != "end")
                    reported = std::stoi(line);
        }
        if (reported == kCommands)
            ++finished;

        const std::optional<RecoveryFolder> folder = RecoveryFolder::open(state);
        QVERIFY2(folder, where);
        const std::vector<std::string> left = folder->filesOfEndedWindows();
        QVERIFY2(left.size() <= 1, where);
        // The session waits for an idle recovery before its next command, so the file can lag by
        // one command at most: killed after reporting 7, it holds document 7, or 6 if the write
        // had not landed.
        const Expected now = expectedAfter(expected, reported), before = expectedAfter(expected, reported - 1);
        if (left.empty()) {
            QByteArray names;
            for (const std::string& name : test::namesIn(state + "/pelvoran/recovery"))
                names += " " + QByteArray::fromStdString(name);
            // Killed after command 1 but before its first write, a session leaves no file, and
            // this passes because state 0 counts as clean.
            QVERIFY2(now.clean || before.clean, where + ": no file, though nothing was saved; after command "
                                                    + QByteArray::number(reported) + " the folder holds:" + names);
            ++saved;
            continue;
        }
        const std::optional<RecoveryRecord> record = folder->read(left.front());
        QVERIFY2(record, where + ": the file cannot be read");
        // Both are true when the last command changed nothing, and the run then counts as the last
        // document.
        const bool isLast = sameAs(now, *record), isBefore = sameAs(before, *record);
        QVERIFY2(isLast || isBefore, where + ": the file holds another document");
        isLast ? ++last : ++beforeLast;

        // A new window recovers it as it is.
        WindowFixture f;
        RecoveryController& recovery = f.w().recovery();
        // The folder is opened anew, as a fresh start would do, and the answer is queued before
        // offerRecovery() asks its question.
        recovery.keepIn(RecoveryFolder::open(state));
        f.dialogs.yesNoAnswers = {true};
        QVERIFY2(recovery.offerRecovery(), where);
        QVERIFY2(f.w().workspace.document == record->document, where);
        QCOMPARE(f.w().generalSettings().marginBox()->text().toStdString(), record->settings.marginText);
        QCOMPARE(f.w().generalSettings().backgroundColorChooser.color, record->settings.backgroundColor);
        QCOMPARE(f.w().projectFiles().currentFile(), record->header.projectFile);
        // The recovered document must still count as unsaved, or closing the window could lose it
        // without a question.
        QVERIFY2(f.w().workspace.modified, where);
    }
    // The first three counts add up to the number of runs. Finished sessions are counted again
    // among them.
    qInfo("kill runs %d (first seed %u): the last command's document %d, the one before %d, no file (saved) %d; "
          "sessions that had finished %d",
          runs, firstSeed, last, beforeLast, saved, finished);
}

QTEST_MAIN(RecoveryKillTest)
#include "recovery_kill_test.moc"
