// Output files on a file system without O_TMPFILE, a bindfs FUSE mount: the temporary is a
// hidden ".<name>.pelvoran-tmp-<16 hexadecimal digits>" beside its target, and what a killed
// writer left there is removed by the next write into that folder once it has stood for an
// hour, if it is the caller's own and has no other link.
#include "document/system_error.h"
#include "files/output_file.h"
#include "files/stale_temporaries.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <regex>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;


// The f_type that statfs gives for a FUSE mount; SetUp compares it so that the tests can't run on
// the bare folder under the mount point.
constexpr long kFuseMagic = 0x65735546;
constexpr uid_t kNobody = 65534;

bool isOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // The last entry has no colon after it, so find gives npos and min cuts that to the length.
    // With "/usr/bin:/bin" (13 characters) the entries span 0 to 8 and 9 to 13; start then becomes
    // 14 and the loop ends.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Runs a program to its end and gives its exit status, -1 when it did not exit normally.
int run(std::vector<std::string> args)
{
    // These pointers lead into the strings of args, taken by value so that they are writable; args
    // must not change until execvp has read them.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit keeps the forked copy of the test program from
        // running on, flushing its buffers or cleaning up; the caller sees 127, a failure like any
        // other non-zero status.
        _exit(127);
    }
    int status = 0;
    // A failed fork is tested first, because waitpid with -1 would wait for any child.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Sets a file's times `seconds` into the past, the file itself for a link.
void age(const std::string& path, std::time_t seconds)
{
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    // Without AT_SYMLINK_NOFOLLOW the call would fail on the dangling link that the last test
    // ages.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class WithoutTmpfile : public testing::Test {
protected:
    void SetUp() override
    {
        if (access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no usable /dev/fuse: no FUSE file system can be mounted here";
        if (!isOnPath("bindfs"))
            GTEST_SKIP() << "bindfs is not installed (scripts/install-deps.sh installs it)";
        ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(mounted.c_str(), 0755), 0);
        if (run({"bindfs", source, mounted}) != 0)
            GTEST_SKIP() << "bindfs could not mount a folder here";
        // Set before the checks below, since TearDown also runs after a failed assertion or a skip
        // and must then unmount.
        isMounted = true;
        struct statfs fs {};
        ASSERT_EQ(statfs(mounted.c_str(), &fs), 0);
        ASSERT_EQ(fs.f_type, kFuseMagic) << "not a FUSE mount";
        // O_TMPFILE makes a file without a name, so a successful probe leaves nothing behind but
        // means that no hidden name would appear for the tests to look at.
        if (const int probe = open(mounted.c_str(), O_TMPFILE | O_WRONLY, 0600); probe >= 0) {
            close(probe);
            GTEST_SKIP() << "this bindfs has O_TMPFILE";
        }
    }
    void TearDown() override
    {
        // Unmounting ends the bindfs process too.
        if (isMounted && umount2(mounted.c_str(), 0) != 0 && run({"fusermount", "-u", mounted}) != 0
            && run({"fusermount3", "-u", mounted}) != 0)
            ADD_FAILURE() << "could not unmount " << mounted;
    }

    // Declared first: the paths below are built from it, and its destructor removes the folder
    // only after TearDown has unmounted.
    ScratchFolder scratch;
    const std::string source = scratch.path("source");
    const std::string mounted = scratch.path("mounted");
    bool isMounted = false;
};

const std::regex kHiddenTemporary(R"(\.strip\.png\.pelvoran-tmp-[0-9a-f]{16})");

TEST_F(WithoutTmpfile, TheTemporaryIsHiddenAndGoesWithItsFile)
{
    const std::string path = mounted + "/strip.png";
    {
        OutputFile file(path);
        file.write("new", 3);
        // Listed while the file is still open and uncommitted: the temporary is the only name, and
        // strip.png does not exist yet.
        const std::vector<std::string> names = namesIn(mounted);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(std::regex_match(names[0], kHiddenTemporary)) << names[0];
    }
    EXPECT_EQ(namesIn(mounted), std::vector<std::string>{});
    {
        OutputFile file(path);
        file.write("new", 3);
        file.commit();
    }
    EXPECT_EQ(namesIn(mounted), std::vector<std::string>{"strip.png"});
    EXPECT_EQ(readBytes(path), "new");
}

TEST_F(WithoutTmpfile, WhatAKilledWriterLeftGoesAtTheNextWriteAfterAnHour)
{
    // Another test's mount may have had this folder's device and inode.
    forgetSweptFolders();
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        try {
            OutputFile file(mounted + "/strip.png");
            const std::string bytes(1 << 20, 'k');
            file.write(bytes.data(), bytes.size());
            raise(SIGKILL);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> leftBehind = namesIn(mounted);
    ASSERT_EQ(leftBehind.size(), 1u);
    ASSERT_TRUE(std::regex_match(leftBehind[0], kHiddenTemporary)) << leftBehind[0];
    age(mounted + "/" + leftBehind[0], 2 * 3600);

    // What stays: the caller's own but recent, another user's, one with a second link, names
    // that only look alike, a folder and a link.
    const std::string recent = hiddenTemporaryName("strip.png");
    const std::string anotherUsers = hiddenTemporaryName("strip.png");
    const std::string twoLinks = hiddenTemporaryName("strip.png");
    const std::string otherNames[] = {".notes.pelvoran-backup", ".strip.png.pelvoran-tmp-0123456789abcde",
                                      ".strip.png.pelvoran-tmp-0123456789ABCDEF", "strip.png.pelvoran-tmp-0123456789abcdef",
                                      ".strip.png.pelvoran-tmp-0123456789abcdef0", ".strip.png.other-0123456789abcdef"};
    const std::string folder = hiddenTemporaryName("strip.png");
    const std::string link = hiddenTemporaryName("strip.png");
    writeBytes(source + "/" + recent, "recent");
    age(source + "/" + recent, 3000);
    writeBytes(source + "/" + anotherUsers, "theirs");
    ASSERT_EQ(chown((source + "/" + anotherUsers).c_str(), kNobody, kNobody), 0);
    age(source + "/" + anotherUsers, 2 * 3600);
    writeBytes(source + "/" + twoLinks, "linked");
    ASSERT_EQ(::link((source + "/" + twoLinks).c_str(), (source + "/kept-link").c_str()), 0);
    age(source + "/" + twoLinks, 2 * 3600);
    for (const std::string& name : otherNames) {
        writeBytes(source + "/" + name, "other");
        age(source + "/" + name, 2 * 3600);
    }
    ASSERT_EQ(mkdir((source + "/" + folder).c_str(), 0755), 0);
    age(source + "/" + folder, 2 * 3600);
    ASSERT_EQ(symlink("strip.png", (source + "/" + link).c_str()), 0);
    age(source + "/" + link, 2 * 3600);

    OutputFile next(mounted + "/next.png");
    next.write("next", 4);
    next.commit();
    std::vector<std::string> expected{recent, anotherUsers, twoLinks, "kept-link", folder, link, "next.png"};
    expected.insert(expected.end(), std::begin(otherNames), std::end(otherNames));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(mounted), expected);
}

} // namespace
} // namespace pelvoran::hostile
