// The recovery file and its folder: what is written reads back, a damaged or foreign file is
// never taken, the folder stays the user's own, and the files of ended windows are found,
// claimed once, put aside and removed in time.
#include "document/messages.h"
#include "document/system_error.h"
#include "files/output_file.h"
#include "files/process_identity.h"
#include "files/recovery_file.h"
#include "files/recovery_folder.h"
#include "ended_process.h"
#include "scratch_folder.h"
#include "tile_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pelvoran;
using pelvoran::test::endedProcess;
using test::ScratchFolder;

namespace {

// The customary id of the user nobody on Linux. The tests give files and folders to it, as user
// and group, to make them another user's. Only root may do that, so each such step sits behind a
// check of the effective user id.
constexpr uid_t kNobody = 65534;
constexpr std::time_t kDay = 24 * 60 * 60;

// The tiles hold what a line-based text format has trouble with: bytes above 0x7F, a height of its
// own, and a text with quotes and a comma. The writer is the caller's choice because it decides
// whether the file counts as that of a running or of an ended window.
RecoveryRecord sampleRecord(const ProcessIdentity& writer)
{
    RecoveryRecord record;
    // A file name with a line break, a comma and bytes that are no UTF-8.
    record.header.projectFile = std::string("/home/u/\x82\xa0 a,b\r\nc.pvd");
    record.header.writer = writer;
    record.document = test::documentOf({{.text = "A"}, {.text = "\x82\xa0\x82\xa2", .height = "45"}, {.text = "\"q\",x"}});
    // These three values come back in the project line that ReadsBackWhatItWrote looks for,
    // "SE1.00,12,7,25,100,255": margin 12, frame 7 and background 255. Change them together.
    record.settings.marginText = "12";
    record.settings.frameWidthText = "7";
    record.settings.backgroundColor = 255;
    return record;
}

// Compares the header too, writer included, and reports each part that differs, since EXPECT goes
// on after a failure.
void expectSameRecord(const RecoveryRecord& a, const RecoveryRecord& b)
{
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.document, b.document);
    EXPECT_EQ(a.settings, b.settings);
}

// Moves the access and modification times back by `seconds` from now. Call it after the last write
// to the file, which would set the time anew. A failed ASSERT leaves only this helper, not the
// test that called it.
void setAge(const std::string& path, std::time_t seconds)
{
    const timeval then{std::time(nullptr) - seconds, 0};
    const timeval times[2] = {then, then};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

// lstat looks at the entry itself, so a link is not followed. A missing entry gives 0, which the
// tests use to ask whether something is still there; the mask keeps the sticky and set-id bits
// along with the permissions.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The members build on each other and must stay in this order: `state` needs `scratch`, and
// `folderPath` needs `state`. The state folder does not exist yet when a test starts, so opening
// has to make the whole path.
struct RecoveryFolderTest : ::testing::Test {
    ScratchFolder scratch;
    std::string state = scratch.path("state");
    std::string folderPath = state + "/pelvoran/recovery";

    // Throws where the tests would use ASSERT, because a fatal gtest assertion needs a function
    // that returns void. The exception still fails the test.
    RecoveryFolder openFolder()
    {
        std::optional<RecoveryFolder> folder = RecoveryFolder::open(state);
        if (!folder)
            throw std::runtime_error("the recovery folder did not open");
        return std::move(*folder);
    }
    // Goes round RecoveryFolder, so a test can plant a name or bytes of its own choosing. The
    // folder has to be open already.
    void writeFile(const std::string& name, const std::string& bytes) { test::writeBytes(folderPath + "/" + name, bytes); }
};

} // namespace

TEST(RecoveryFileTest, ReadsBackWhatItWrote)
{
    const RecoveryRecord record = sampleRecord(currentProcess());
    const std::string bytes = recoveryFileBytes(record);
    // The project file's own lines follow the header.
    EXPECT_NE(bytes.find("\r\nPelvoran SE\r\nSE1.00,12,7,25,100,255\r\n"), std::string::npos) << bytes;
    // The project's file name stands in hex, two digits a byte, so the line break inside it cannot
    // end the header line: "/home/u/" gives 2f686f6d652f752f, then come 82a0, the space as 20 and
    // "a" as 61.
    EXPECT_TRUE(bytes.starts_with("Pelvoran SE recovery\r\nversion 1\r\nfile 2f686f6d652f752f82a02061"));
    const std::optional<RecoveryRecord> back = recoveryRecordOf(bytes);
    ASSERT_TRUE(back);
    expectSameRecord(*back, record);

    // The other end of the range: no file name, no boot id and a default document. Empty fields
    // have to read back as empty and not as damage.
    RecoveryRecord untitled = sampleRecord(currentProcess());
    untitled.header.projectFile.clear();
    untitled.header.writer.boot.clear();
    untitled.document = TileDocument();
    const std::optional<RecoveryRecord> empty = recoveryRecordOf(recoveryFileBytes(untitled));
    ASSERT_TRUE(empty);
    expectSameRecord(*empty, untitled);
}

TEST(RecoveryFileTest, RefusesDamagedFiles)
{
    const std::string good = recoveryFileBytes(sampleRecord(currentProcess()));
    // The search text includes the line break and the version, so it finds the project's own
    // header and not the first line, which also begins with "Pelvoran SE".
    const std::size_t project = good.find("Pelvoran SE\r\nSE1.00");
    const std::size_t processLine = good.find("process ");
    // Replaces the whole process line up to its line break, which leaves a pid with nothing after
    // it.
    std::string noStart = good;
    noStart.replace(processLine, good.find("\r\n", processLine) - processLine, "process 123");
    // Changes the first match in a fresh copy, so each case has a single fault. `from` must occur
    // in the good bytes: otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    // "Cut in the last line" takes off the final CR LF and one byte before it. "A line missing"
    // searches back from size - 3, which skips that final CR LF, and keeps everything through the
    // line break before it, so the file still ends neatly at a line end. The NUL case gives its
    // length, 9, because a plain C string would stop at the NUL.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 40)},
        {"cut after the header", good.substr(0, project)},
        {"cut in the last line", good.substr(0, good.size() - 3)},
        {"a line missing", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
        {"another version", replaced("version 1", "version 2")},
        {"another first line", replaced("Pelvoran SE recovery", "Pelvoran SE recovers")},
        {"an odd hex digit", replaced("file 2f", "file 2")},
        {"no hex digit", replaced("file 2f", "file zz")},
        {"a NUL in the file name", replaced("file 2f", "file 00")},
        {"a negative pid", replaced("process ", "process -")},
        {"no start", noStart},
        {"lines ended by LF", replaced("version 1\r\n", "version 1\n")},
        {"no project header", replaced("\r\nPelvoran SE\r\n", "\r\nPelvoran XE\r\n")},
        {"a NUL in the header", replaced("version 1", std::string("vers\0on 1", 9))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(recoveryRecordOf(c.bytes)) << c.what;
    // The hex digits alone are longer than the longest header allowed, so the limit is passed
    // before the line ends.
    const std::string huge(kLongestRecoveryHeaderBytes + 10, 'a');
    EXPECT_FALSE(recoveryHeaderOf("Pelvoran SE recovery\r\nversion 1\r\nfile " + huge + "\r\n"));
}

TEST(ProcessIdentityTest, TellsEndedProcesses)
{
    const ProcessIdentity self = currentProcess();
    EXPECT_EQ(self.pid, getpid());
    EXPECT_NE(self.startTicks, 0u);
    EXPECT_TRUE(mayStillRun(self));
    // The ended child's identity keeps this process's start, host and boot; only the pid differs.
    EXPECT_FALSE(mayStillRun(endedProcess()));
    ProcessIdentity reused = self;
    reused.startTicks += 1; // the same id, another process
    EXPECT_FALSE(mayStillRun(reused));
    ProcessIdentity rebooted = self;
    // Pid and start still match a live process here, so the boot id alone has to give the answer.
    rebooted.boot = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(mayStillRun(rebooted));
    // Starts from a process that has ended, so the answer true can come only from the changed host
    // name.
    ProcessIdentity elsewhere = endedProcess();
    elsewhere.host += "-other";
    EXPECT_TRUE(mayStillRun(elsewhere)) << "another host's process cannot be judged from here";
}

TEST_F(RecoveryFolderTest, MakesTheUsersOwnFolder)
{
    RecoveryFolder folder = openFolder();
    EXPECT_EQ(folder.path(), folderPath);
    EXPECT_EQ(modeOf(state), 0700u);
    EXPECT_EQ(modeOf(state + "/pelvoran"), 0700u);
    EXPECT_EQ(modeOf(folderPath), 0700u);

    // One of ours that others could enter is closed to them again.
    ASSERT_EQ(chmod(folderPath.c_str(), 0755), 0);
    // Opened again for its effect alone: opening is what puts the mode back to 0700.
    openFolder();
    EXPECT_EQ(modeOf(folderPath), 0700u);
}

TEST_F(RecoveryFolderTest, StateHomeFromTheEnvironment)
{
    const char* oldState = getenv("XDG_STATE_HOME");
    const char* oldHome = getenv("HOME");
    // Copies, because setenv and unsetenv may change or release the text getenv pointed to.
    // Afterwards the old pointers serve only to tell whether a variable was set at all.
    const std::string keepState = oldState ? oldState : "", keepHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(RecoveryFolder::defaultStateHome(), "/var/state");
    // A relative path does not count, as the XDG base directory rules have it, so the default
    // below HOME is used.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    EXPECT_EQ(RecoveryFolder::defaultStateHome(), "/home/someone/.local/state");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryFolder::defaultStateHome(), "/home/someone/.local/state");
    // With neither variable usable the result is the empty path, which RecoveryFolder::open
    // refuses in the next test.
    setenv("HOME", "", 1);
    EXPECT_EQ(RecoveryFolder::defaultStateHome(), "");
    // Puts the environment back for the tests that follow in this process. The checks above are
    // EXPECT and not ASSERT, so a failure still gets here.
    oldState ? setenv("XDG_STATE_HOME", keepState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    oldHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(RecoveryFolderTest, RefusesAFolderThatIsNotTheUsersOwn)
{
    const std::string elsewhere = scratch.path("elsewhere");
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    const std::string program = state + "/pelvoran";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    // Each case plants one wrong entry in an otherwise empty state folder. Where others may write,
    // mkdir is followed by chmod, because the umask takes bits away from the mode given to mkdir.
    const Case cases[] = {
        {"the program's folder a link", [&] { ASSERT_EQ(symlink(elsewhere.c_str(), program.c_str()), 0); }},
        {"the program's folder a file", [&] { test::writeBytes(program, "x"); }},
        {"the program's folder writable by others", [&] { ASSERT_EQ(mkdir(program.c_str(), 0777), 0); ASSERT_EQ(chmod(program.c_str(), 0777), 0); }},
        {"the recovery folder a link", [&] { ASSERT_EQ(mkdir(program.c_str(), 0700), 0); ASSERT_EQ(symlink(elsewhere.c_str(), folderPath.c_str()), 0); }},
        {"the recovery folder a FIFO", [&] { ASSERT_EQ(mkdir(program.c_str(), 0700), 0); ASSERT_EQ(mkfifo(folderPath.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        c.plant();
        EXPECT_FALSE(RecoveryFolder::open(state)) << c.what;
        // A refusal is not enough: nothing may have been made through the planted link before it.
        EXPECT_EQ(test::namesIn(elsewhere), test::Names{}) << c.what;
        // Clears any of the cases: unlink takes links, files and FIFOs, rmdir takes folders, and
        // the call that does not fit just fails. The inner entry goes first, since rmdir needs an
        // empty folder.
        unlink(folderPath.c_str());
        unlink(program.c_str());
        rmdir(folderPath.c_str());
        rmdir(program.c_str());
    }
    test::writeBytes(scratch.path("file"), "x");
    EXPECT_FALSE(RecoveryFolder::open(scratch.path("file/state")));
    EXPECT_FALSE(RecoveryFolder::open(""));
    // The length is given so that the NUL stays in the path; as a C string it would be cut to "a"
    // and name another folder.
    EXPECT_FALSE(RecoveryFolder::open(std::string("a\0b", 3)));

    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give folders to nobody";
    ASSERT_EQ(mkdir(program.c_str(), 0700), 0);
    ASSERT_EQ(chown(program.c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(RecoveryFolder::open(state)) << "the program's folder another user's";
    // Root owns the program's folder again, so the next refusal can only be due to the recovery
    // folder.
    ASSERT_EQ(chown(program.c_str(), 0, 0), 0);
    ASSERT_EQ(mkdir(folderPath.c_str(), 0700), 0);
    ASSERT_EQ(chown(folderPath.c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(RecoveryFolder::open(state)) << "the recovery folder another user's";

    // The state folder reached through another user's link in a sticky, world-writable folder,
    // as /tmp is: refused by the link rule, and nothing is made where it points.
    const std::string sticky = scratch.path("sticky");
    ASSERT_EQ(mkdir(sticky.c_str(), 0777), 0);
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    const std::string planted = sticky + "/state";
    ASSERT_EQ(symlink(elsewhere.c_str(), planted.c_str()), 0);
    // lchown changes the link itself. chown would follow it and give away `elsewhere`, and the
    // case would test something else.
    ASSERT_EQ(lchown(planted.c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(RecoveryFolder::open(planted));
    EXPECT_FALSE(RecoveryFolder::open(planted + "/deeper"));
    EXPECT_EQ(test::namesIn(elsewhere), test::Names{});
    // The caller's own link there is followed.
    ASSERT_EQ(lchown(planted.c_str(), 0, 0), 0);
    EXPECT_TRUE(RecoveryFolder::open(planted));
    EXPECT_EQ(modeOf(elsewhere + "/pelvoran/recovery"), 0700u);
}

TEST_F(RecoveryFolderTest, WritesAsAWholeAndReadsBack)
{
    const RecoveryFolder folder = openFolder();
    const std::string name = folder.freshName();
    // Two calls differ although no file has been written between them, so the name does not depend
    // on what the folder holds.
    EXPECT_NE(name, folder.freshName());
    RecoveryRecord record = sampleRecord(currentProcess());
    folder.write(name, record);
    record.document = test::documentOf({{.text = "B"}});
    folder.write(name, record);
    EXPECT_EQ(test::namesIn(folderPath), test::Names{name}) << "no temporary stays";
    const std::optional<RecoveryRecord> back = folder.read(name);
    ASSERT_TRUE(back);
    expectSameRecord(*back, record);
    folder.remove(name);
    // The second removal finds nothing and must pass without an exception.
    folder.remove(name);
    EXPECT_EQ(test::namesIn(folderPath), test::Names{});
}

TEST_F(RecoveryFolderTest, NeverTakesWhatIsNoFileOfTheUsers)
{
    const RecoveryFolder folder = openFolder();
    // A complete record of an ended process, so a planted copy of it can be turned down only for
    // what kind of entry it is, whose it is or how large it is.
    const std::string good = recoveryFileBytes(sampleRecord(endedProcess()));
    const std::string outside = scratch.path("outside.recovery");
    test::writeBytes(outside, good);
    // `ours`: a file of the user's own, which the window may remove as its own; the rest stay.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
        bool ours = false;
    };
    const std::vector<Case> cases = {
        {"a link", [&](const std::string& p) { ASSERT_EQ(symlink(outside.c_str(), p.c_str()), 0); }},
        {"a second link", [&](const std::string& p) { ASSERT_EQ(link(outside.c_str(), p.c_str()), 0); }},
        {"a FIFO", [&](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [&](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
        {"empty", [&](const std::string& p) { test::writeBytes(p, ""); }, true},
        {"NUL bytes", [&](const std::string& p) { test::writeBytes(p, std::string(4096, '\0')); }, true},
        {"not a recovery file", [&](const std::string& p) { test::writeBytes(p, "Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\n"); }, true},
        {"larger than any", [&](const std::string& p) {
             test::writeBytes(p, good);
             // Stretches the good file to 300 MiB, 314,572,800 bytes, without writing them. The
             // start still reads as a valid record, so the size has to be what rules it out.
             ASSERT_EQ(truncate(p.c_str(), (std::int64_t{300} << 20)), 0);
         }, true},
        {"another user's", [&](const std::string& p) {
             test::writeBytes(p, good);
             ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "another user's" && geteuid() != 0)
            continue;
        const std::string name = folder.freshName();
        const std::string path = folderPath + "/" + name;
        c.plant(path);
        // For the FIFO this also checks that the read returns: a plain blocking open would wait
        // for a writer that does not come.
        EXPECT_FALSE(folder.read(name)) << c.what;
        EXPECT_EQ(folder.filesOfEndedWindows(), std::vector<std::string>{}) << c.what;
        // The sweep is told what time it is, so the test moves the clock and not the file: at 29
        // days everything stays, at 31 the limit of thirty days has passed.
        folder.sweep(std::time(nullptr) + 29 * kDay);
        EXPECT_NE(modeOf(path), 0u) << c.what << ": removed before its time";
        folder.sweep(std::time(nullptr) + 31 * kDay);
        if (!c.ours) {
            // What is not the user's own file has outlived the sweep and must outlive a removal by
            // name as well.
            folder.remove(name);
            EXPECT_NE(modeOf(path), 0u) << c.what << ": removed";
        } else {
            EXPECT_EQ(modeOf(path), 0u) << c.what << ": a damaged file of ours stays";
        }
        EXPECT_EQ(test::readBytes(outside), good) << c.what;
        // Clears the entry before the next case; rmdir is for the folder, which unlink cannot
        // take.
        unlink(path.c_str());
        rmdir(path.c_str());
    }
}

TEST_F(RecoveryFolderTest, FindsTheFilesOfEndedWindowsOnly)
{
    const RecoveryFolder folder = openFolder();
    // The last name holds a valid record of an ended process but was not made by freshName, and it
    // must not be listed.
    const std::string running = folder.freshName(), older = folder.freshName(), newer = folder.freshName(),
                      otherHost = folder.freshName(), unusual = "window-1.recovery";
    folder.write(running, sampleRecord(currentProcess()));
    folder.write(older, sampleRecord(endedProcess()));
    folder.write(newer, sampleRecord(endedProcess()));
    ProcessIdentity remote = endedProcess();
    remote.host = "elsewhere";
    folder.write(otherHost, sampleRecord(remote));
    writeFile(unusual, recoveryFileBytes(sampleRecord(endedProcess())));
    setAge(folderPath + "/" + older, 2 * kDay);
    setAge(folderPath + "/" + newer, kDay);
    // Newest first: the file one day old comes before the one two days old.
    EXPECT_EQ(folder.filesOfEndedWindows(), (std::vector<std::string>{newer, older}));
}

TEST_F(RecoveryFolderTest, ClaimsOnceAndPutsAside)
{
    const RecoveryFolder folder = openFolder();
    const std::string ended = folder.freshName(), mine = folder.freshName(), theirs = folder.freshName();
    const RecoveryRecord record = sampleRecord(endedProcess());
    folder.write(ended, record);
    EXPECT_TRUE(folder.claim(ended, mine));
    EXPECT_FALSE(folder.claim(ended, theirs)) << "taken already";
    EXPECT_FALSE(folder.claim(mine, "declined-0123456789abcdef.recovery")) << "only to a window's name";
    // The claim moves the record unchanged: its header still names the ended process as the
    // writer.
    const std::optional<RecoveryRecord> claimed = folder.read(mine);
    ASSERT_TRUE(claimed);
    expectSameRecord(*claimed, record);

    folder.putAside(mine);
    // Dropping the seven characters of "window-" keeps the rest of the name, so
    // "window-X.recovery" becomes "declined-X.recovery".
    const std::string declined = "declined-" + mine.substr(7);
    EXPECT_EQ(test::namesIn(folderPath), test::Names{declined});
    EXPECT_EQ(folder.filesOfEndedWindows(), std::vector<std::string>{}) << "never offered again";
    // The time is now and the file is moments old: a declined file does not wait for the thirty
    // days.
    folder.sweep(std::time(nullptr));
    EXPECT_EQ(test::namesIn(folderPath), test::Names{}) << "removed at the next start";
}

TEST_F(RecoveryFolderTest, RemovesEndedWindowsFilesAfterThirtyDays)
{
    const RecoveryFolder folder = openFolder();
    const std::string old = folder.freshName(), recent = folder.freshName(), running = folder.freshName();
    folder.write(old, sampleRecord(endedProcess()));
    folder.write(recent, sampleRecord(endedProcess()));
    folder.write(running, sampleRecord(currentProcess()));
    setAge(folderPath + "/" + old, 31 * kDay);
    setAge(folderPath + "/" + recent, 29 * kDay);
    // As old as the file that goes, but its writer still runs, so age alone must not remove it.
    setAge(folderPath + "/" + running, 31 * kDay);
    folder.sweep(std::time(nullptr));
    test::Names left{recent, running};
    // Fresh names come in no order the test can rely on, so the expected list is sorted to match
    // the folder's listing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(test::namesIn(folderPath), left);
}

// Both threads replace the same name from one process, so their unfinished files must not get in
// each other's way. Either record may win, but a mixture or a leftover temporary fails the test.
TEST_F(RecoveryFolderTest, TwoWritersAtOnceLeaveOneWholeFile)
{
    const RecoveryFolder folder = openFolder();
    const std::string name = folder.freshName();
    RecoveryRecord a = sampleRecord(currentProcess()), b = a;
    b.document = test::documentOf({{.text = "B"}});
    std::thread first([&] { for (int i = 0; i < 50; ++i) folder.write(name, a); });
    std::thread second([&] { for (int i = 0; i < 50; ++i) folder.write(name, b); });
    first.join();
    second.join();
    const std::optional<RecoveryRecord> back = folder.read(name);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->document == a.document || back->document == b.document);
    EXPECT_EQ(test::namesIn(folderPath), test::Names{name});
}

TEST_F(RecoveryFolderTest, AWriteCutShortLeavesTheLastWholeFile)
{
    const RecoveryFolder folder = openFolder();
    const std::string name = folder.freshName();
    const RecoveryRecord small = sampleRecord(currentProcess());
    folder.write(name, small);
    RecoveryRecord large = small;
    // The texts alone come to 2000 times 14, or 28,000 bytes, well past the limit of 4096 set
    // below.
    for (int i = 0; i < 2000; ++i)
        large.document.appendTile(test::valuesOf({.text = "long tile text"}), "long tile text");
    // The file size limit stands for a full disk: the write fails part-way, with the system's
    // message and no signal.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ would end the child at the limit. With the signal ignored, the write
        // returns an error that can be reported.
        ignoreFileSizeLimitSignal();
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Nothing may leave the child but its status.
        try {
            folder.write(name, large);
        } catch (const SystemError& e) {
            // Status 0 means the expected message, 2 another system error, 4 some other exception
            // and 1 a write that went through. _exit runs no destructors or exit handlers, so the
            // child does not clean up what the parent still uses.
            _exit(std::string(e.what()) == messages::kStreamWriteError ? 0 : 2);
        } catch (...) {
            _exit(4);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::optional<RecoveryRecord> back = folder.read(name);
    ASSERT_TRUE(back);
    expectSameRecord(*back, small);
    EXPECT_EQ(test::namesIn(folderPath), test::Names{name}) << "no temporary stays";
}

TEST_F(RecoveryFolderTest, AFileLargerThanMemoryTakesIsNotRead)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not run under an address space limit";
#else
    const RecoveryFolder folder = openFolder();
    const std::string name = folder.freshName();
    RecoveryRecord huge = sampleRecord(endedProcess());
    // 96 MiB of text, three times the room the child gets below. It is built and written before
    // the fork, while there is no limit.
    const std::string text(std::size_t{96} << 20, 'a');
    huge.document.appendTile(test::valuesOf({.text = text}), text);
    folder.write(name, huge);
    // The address space ends 32 MiB above what the process holds now.
    const pid_t child = fork();
    if (child == 0) {
        // The first number in statm is the size of the address space in pages.
        std::size_t pages = 0;
        FILE* statm = fopen("/proc/self/statm", "r");
        if (statm == nullptr || fscanf(statm, "%zu", &pages) != 1)
            _exit(3);
        fclose(statm);
        // With 10,000 pages of 4096 bytes, for example, the limit is 40,960,000 + 33,554,432 =
        // 74,514,432 bytes. It is worked out from the current size because the child starts with
        // all the memory of the test process.
        const rlim_t bytes = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{32} << 20);
        const rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        try {
            // Status 0 means the read gave nothing, as it should, and 1 that it gave a record. 4
            // means an exception such as bad_alloc got out of the read, and 3 that the limit could
            // not be set.
            _exit(folder.read(name) ? 1 : 0);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the read ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Without the limit it reads.
    const std::optional<RecoveryRecord> back = folder.read(name);
    ASSERT_TRUE(back);
    // The three tiles of the sample and the huge one. The file itself is whole, so only the lack
    // of memory made the child's read give nothing.
    EXPECT_EQ(back->document.tileCount(), 4);
#endif
}
