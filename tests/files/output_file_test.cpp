// Every file is replaced as a whole: a failure leaves the previous file byte for byte and no
// temporary file beside it, with the system's messages.
#include "document/messages.h"
#include "document/system_error.h"
#include "files/bmp_writer.h"
#include "files/line_file.h"
#include "files/output_file.h"
#include "files/stale_temporaries.h"
#include "expect_system_error.h"
#include "exporter_runner.h"
#include "scratch_folder.h"
#include "synthetic_image.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

const std::string kPrevious = "previous content\r\n";

void writeSomething(const std::string& path)
{
    OutputFile file(path);
    file.write("new", 3);
    file.commit();
}

TEST(OutputFile, WritesAndReplaces)
{
    ScratchFolder dir;
    const std::string path = dir.path("out.bin");
    writeSomething(path);
    EXPECT_EQ(readBytes(path), "new");
    writeBytes(path, kPrevious);
    writeSomething(path);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(dir.names(), Names{"out.bin"});
}

TEST(OutputFile, WithoutCommitTheTargetStaysAsItWas)
{
    ScratchFolder dir;
    const std::string path = dir.path("out.bin");
    writeBytes(path, kPrevious);
    {
        OutputFile file(path);
        file.write("partial", 7);
    }
    EXPECT_EQ(readBytes(path), kPrevious);
    EXPECT_EQ(dir.names(), Names{"out.bin"});
}

TEST(OutputFile, TargetsThatCannotBeCreated)
{
    ScratchFolder dir;
    ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
    const std::string paths[] = {dir.path("missing/out.bin"), dir.path("folder"), dir.path("fifo"), ""};
    for (const std::string& path : paths)
        EXPECT_EQ(systemErrorMessage([&] { writeSomething(path); }), messages::cannotCreateFile(path)) << path;
    EXPECT_EQ(dir.names(), (Names{"fifo", "folder"}));
    EXPECT_EQ(namesIn(dir.path("folder")), Names{});
}

TEST(OutputFile, ReadOnlyFolderAndReadOnlyFile)
{
    ScratchFolder dir;
    ASSERT_EQ(chmod(dir.root().c_str(), 0755), 0);
    const std::string folder = dir.path("read-only");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string inReadOnlyFolder = folder + "/out.bin";
    writeBytes(inReadOnlyFolder, kPrevious);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    const std::string writable = dir.path("writable");
    ASSERT_EQ(mkdir(writable.c_str(), 0777), 0);
    ASSERT_EQ(chmod(writable.c_str(), 0777), 0);
    const std::string readOnlyFile = writable + "/out.bin";
    writeBytes(readOnlyFile, kPrevious);
    ASSERT_EQ(chmod(readOnlyFile.c_str(), 0444), 0);

    for (const std::string& path : {inReadOnlyFolder, readOnlyFile}) {
        const int status = exitStatusAsNobody([&] { return systemErrorMessage([&] { writeSomething(path); }) == messages::cannotCreateFile(path) ? 0 : 1; });
        EXPECT_EQ(status, 0) << path;
        EXPECT_EQ(readBytes(path), kPrevious) << path;
    }
    EXPECT_EQ(namesIn(folder), Names{"out.bin"});
    EXPECT_EQ(namesIn(writable), Names{"out.bin"});
    chmod(folder.c_str(), 0755);
}

// A write that the system cuts short (here the file size limit, as a full disk would) is the
// stream error, and the previous file stays: for a file larger than the write buffer, cut
// during a write, and for small ones that sit in the buffer until the commit.
TEST(OutputFile, AShortWriteLeavesThePreviousFile)
{
    struct Case {
        std::string name;
        std::function<void(const std::string&)> write;
    };
    const SyntheticImage image = randomImage(200, 100, 7);
    const std::vector<std::string> lines(300, std::string(20, 'x'));
    const Case cases[] = {
        {"large BMP", [&](const std::string& path) { exportBmp(image.view(), path); }},
        {"small line file", [&](const std::string& path) { saveLinesToFile(lines, path); }},
        {"small raw file", [](const std::string& path) {
             OutputFile file(path);
             const std::string bytes(6000, 'y');
             file.write(bytes.data(), bytes.size());
             file.commit();
         }},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        const std::string path = dir.path("target");
        writeBytes(path, kPrevious);
        const int status = exitStatusOfChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 90;
            const std::string message = systemErrorMessage([&] { c.write(path); });
            return message == "ストリームへの書き込みエラー" ? 0 : message.empty() ? 2 : 3;
        });
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_EQ(readBytes(path), kPrevious) << c.name;
        EXPECT_EQ(dir.names(), Names{"target"}) << c.name;
    }
}

// Where the file system has O_TMPFILE, the bytes being written have no name: a process killed
// before its commit leaves nothing at all, not even a hidden temporary.
TEST(OutputFile, AKilledWriteLeavesNoFile)
{
    ScratchFolder dir;
    if (const int probe = open(dir.root().c_str(), O_TMPFILE | O_WRONLY, 0600); probe >= 0)
        close(probe);
    else
        GTEST_SKIP() << "the scratch folder's file system has no O_TMPFILE";
    const std::string path = dir.path("out.bin");
    writeBytes(path, kPrevious);
    const int status = exitStatusOfChild([&] {
        OutputFile file(path);
        const std::string bytes(1 << 20, 'z');
        file.write(bytes.data(), bytes.size());
        raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_EQ(readBytes(path), kPrevious);
    EXPECT_EQ(namesIn(dir.root()), std::vector<std::string>{"out.bin"});
}

// A small file system of its own, full of bytes or out of inodes: the first is the stream error,
// the second a file that cannot be created; either way the previous file stays.
TEST(OutputFile, AFullFileSystemLeavesThePreviousFile)
{
    struct Case {
        std::string name;
        std::string options;
        std::string message; // "%P" stands for the path
    };
    const Case cases[] = {
        {"no space left", "size=256k,nr_inodes=64", "ストリームへの書き込みエラー"},
        {"no inode left", "size=4m,nr_inodes=2", "ファイル %P を作成できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const std::string mountPoint = dir.path("small");
        ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
        if (mount("pelvoran-test", mountPoint.c_str(), "tmpfs", 0, c.options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
        const struct Unmount {
            std::string path;
            ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
        } unmount{mountPoint};
        const std::string path = mountPoint + "/target";
        writeBytes(path, kPrevious);
        const std::string message = systemErrorMessage([&] {
            OutputFile file(path);
            const std::string bytes(1 << 20, 'f');
            file.write(bytes.data(), bytes.size());
            file.commit();
        });
        std::string expected = c.message;
        if (const auto at = expected.find("%P"); at != std::string::npos)
            expected.replace(at, 2, path);
        EXPECT_EQ(message, expected);
        EXPECT_EQ(readBytes(path), kPrevious);
        EXPECT_EQ(namesIn(mountPoint), std::vector<std::string>{"target"});
    }
}

// A path is the bytes the system gave: a name that is not UTF-8 is written under exactly those
// bytes, never a sibling that a conversion made of them; a NUL cannot be in a name at all.
TEST(OutputFile, APathIsItsBytes)
{
    ScratchFolder dir;
    const std::string name = "a\xFF\xEF.pvd";
    const std::string path = dir.root() + "/" + name;
    saveLinesToFile({"bytes"}, path);
    EXPECT_EQ(namesIn(dir.root()), std::vector<std::string>{name});
    EXPECT_EQ(readBytes(path), "bytes\r\n");
    EXPECT_EQ(loadLinesFromFile(path), std::vector<std::string>{"bytes"});

    const std::string withNul = dir.root() + std::string("/b\0c", 4);
    EXPECT_EQ(systemErrorMessage([&] { writeSomething(withNul); }), messages::cannotCreateFile(dir.root() + "/b\\0c"));
    EXPECT_EQ(systemErrorMessage([&] { loadLinesFromFile(withNul); }), "ファイル " + dir.root() + "/b\\0c は開けません");
    EXPECT_EQ(namesIn(dir.root()), std::vector<std::string>{name});
    unlink(path.c_str()); // the scratch folder's own removal goes through Qt's names
}

} // namespace

namespace {

// Reading a folder of 100 000 names for each of 500 outputs costs seconds; a batch reads its
// folder once. Counted, not timed.
TEST(StaleTemporaries, ABatchReadsItsFolderOnce)
{
    ScratchFolder dir, other;
    forgetSweptFolders(); // an earlier test's folder may have had one of these inodes
    const std::uint64_t before = staleTemporarySweepsSoFar();
    for (int i = 0; i < 500; ++i)
        writeSomething(dir.path(std::to_string(i) + ".png"));
    EXPECT_EQ(staleTemporarySweepsSoFar() - before, 1u);
    writeSomething(other.path("a.png"));
    writeSomething(other.path("b.png"));
    EXPECT_EQ(staleTemporarySweepsSoFar() - before, 2u) << "another folder is swept in its turn";
}

TEST(StaleTemporaries, ALongSessionSweepsAFolderAgainAfterAnHour)
{
    ScratchFolder dir;
    forgetSweptFolders();
    const FileDescriptor folder(::open(dir.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder);
    const std::time_t start = std::time(nullptr);
    const std::uint64_t before = staleTemporarySweepsSoFar();
    removeStaleTemporariesOnce(folder.get(), start);
    removeStaleTemporariesOnce(folder.get(), start + 3599);
    EXPECT_EQ(staleTemporarySweepsSoFar() - before, 1u);
    removeStaleTemporariesOnce(folder.get(), start + 3601);
    EXPECT_EQ(staleTemporarySweepsSoFar() - before, 2u);
}

} // namespace
