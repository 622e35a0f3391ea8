/*
 * Tests text files read and written as lists of lines. splitLines, checked first on bytes in
 * memory, then serves as the reference for what loadLinesFromFile reads from disk, and
 * saveLinesToFile is checked by the bytes it leaves. Failures are told apart by their message, and
 * the file tests each work in a scratch folder of their own. The last test uses two child
 * processes, one swapping the input and one loading it, so that a blocked open cannot hang the
 * test run.
 */
#include "document/cp932.h"
#include "document/system_error.h"
#include "files/input_file.h"
#include "files/line_file.h"
#include "expect_system_error.h"
#include "exporter_runner.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelvoran;
using namespace pelvoran::test;
using Lines = std::vector<std::string>;

namespace {

std::string cannotOpen(const std::string& path) { return "ファイル " + path + " は開けません"; }

// The cases with a NUL give their length explicitly, since a plain literal would end at the NUL
// and the rest would not be tested.
struct SplitCase {
    std::string bytes;
    Lines lines;
};

// CR LF is one line end, and a CR or LF alone is one too, so "\n\r" is two with an empty line
// between them. A NUL ends the text. A line end that closes the text opens no further line:
// "a\r\n" is one line, "\r\n" is one empty line and empty text has none.
TEST(LineFile, SplitsAtEveryKindOfLineEnd)
{
    const SplitCase cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {std::string("a\0b", 3), {"a"}},
        {std::string("a\r\nb\0\r\nc", 8), {"a", "b"}},
        {"", {}},
        {"a", {"a"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\r", {"", ""}},
        {"\n\n", {"", ""}},
        {"a\r\n\r\n", {"a", ""}},
        {"\xEF\xBB\xBFx\r\n", {"\xEF\xBB\xBFx"}}, // no byte-order mark is recognised
        {"\xE3\x81\x82", {"\xE3\x81\x82"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.lines) << "bytes " << c.bytes;
}

TEST(LineFile, SavesEveryLineWithCrLf)
{
    ScratchFolder dir;
    const std::string path = dir.path("lines.txt");
    // The CP932 bytes of this character are not valid UTF-8, so any conversion on the way to the
    // file or back would change them.
    saveLinesToFile({"a", "", cp932("山"), "last"}, path);
    EXPECT_EQ(readBytes(path), "a\r\n\r\n" + cp932("山") + "\r\nlast\r\n");
    EXPECT_EQ(loadLinesFromFile(path), (Lines{"a", "", cp932("山"), "last"}));

    // An empty list over a file with content must leave zero bytes, not a single CR LF, which
    // would load as one empty line.
    saveLinesToFile({}, path);
    EXPECT_EQ(readBytes(path), "");
    EXPECT_TRUE(loadLinesFromFile(path).empty());
}

TEST(LineFile, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    ScratchFolder dir;
    const std::string path = dir.path("lines.txt");
    // The old content is longer than the new, so a tail left behind by writing in place would
    // show.
    writeBytes(path, "a much longer previous content\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    saveLinesToFile({"new"}, path);
    EXPECT_EQ(readBytes(path), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask keeps the permission bits alone.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.names(), Names{"lines.txt"});
}

TEST(LineFile, AFileThatCannotBeOpenedLeavesTheMessage)
{
    ScratchFolder dir;
    const std::string missing = dir.path("missing.pvd");
    expectSystemError([&] { loadLinesFromFile(missing); }, "ファイル " + missing + " は開けません");
    // On Linux a folder can be opened for reading, so a successful open is not enough to accept
    // the path.
    expectSystemError([&] { loadLinesFromFile(dir.root()); }, "ファイル " + dir.root() + " は開けません");
}

TEST(LineFile, AFileThatCannotBeCreatedLeavesTheMessage)
{
    ScratchFolder dir;
    const std::string inMissingFolder = dir.path("no such folder/lines.txt");
    // A parent folder that does not exist, a folder in the file's place, and an empty path.
    const std::string paths[] = {inMissingFolder, dir.root(), ""};
    for (const std::string& path : paths) {
        expectSystemError([&] { saveLinesToFile({"a"}, path); }, "ファイル " + path + " を作成できません");
    }
    EXPECT_EQ(dir.names(), Names{});
}

// The file is read in pieces: line ends and a NUL that straddle or touch a piece's edge split
// as they do in one piece.
TEST(LineFile, LinesAcrossTheReadPiecesAreWhole)
{
    ScratchFolder dir;
    const std::string path = dir.path("lines.txt");
    const std::size_t edge = 64 * 1024;
    const std::string ends[] = {"\r\n", "\n\r", "\r", "\n", std::string("\0", 1), "\r\r\n"};
    for (const std::string& end : ends) {
        // With edge - 1 bytes before "\r\n", the CR is the last byte of the first 64 KiB and the
        // LF the first of the next. Handled apart, they would give an extra empty line.
        for (const std::size_t before : {edge - 2, edge - 1, edge, edge + 1}) {
            const std::string bytes = std::string(before, 'x') + end + "y\r\n" + std::string(3 * edge, 'z');
            writeBytes(path, bytes);
            EXPECT_EQ(loadLinesFromFile(path), splitLines(bytes)) << "line end " << testing::PrintToString(end) << " after " << before;
        }
    }
}

TEST(LineFile, ReadsNoFurtherThanTheLinesAskedFor)
{
    ScratchFolder dir;
    const std::string path = dir.path("lines.txt");
    writeBytes(path, "a\r\nb\nc");
    EXPECT_EQ(loadLinesFromFile(path, 0), Lines{});
    // The limit counts lines, and one beyond the end of the file is no error; "c" counts although
    // no line end follows it.
    EXPECT_EQ(loadLinesFromFile(path, 2), (Lines{"a", "b"}));
    EXPECT_EQ(loadLinesFromFile(path, 3), (Lines{"a", "b", "c"}));
    EXPECT_EQ(loadLinesFromFile(path, 10), (Lines{"a", "b", "c"}));
}

// A file larger than any the program writes is refused from its size alone, before a byte is
// read (the sparse file below would be read in no time, its first NUL ends the text).
TEST(LineFile, AFileLargerThanAnyTheProgramWritesIsRefused)
{
    ScratchFolder dir;
    const std::string path = dir.path("huge.pvd");
    writeBytes(path, "a\r\n");
    // Growing a file with truncate fills it with zeros that take no disk space. The limit is
    // inclusive: this size still loads, and one byte more is refused.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kLargestInputFileBytes)), 0);
    EXPECT_EQ(loadLinesFromFile(path), Lines{"a"});
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kLargestInputFileBytes + 1)), 0);
    EXPECT_EQ(systemErrorMessage([&] { loadLinesFromFile(path); }), "ファイル " + path + " は大きすぎて開けません");
}

// Special files are refused without ever blocking, also when one is swapped in under the same
// name between loads: a pipe without a writer would block an open for reading forever, a
// device never ends.
TEST(LineFile, AnInputSwappedForAPipeNeverBlocks)
{
    ScratchFolder dir;
    const std::string input = dir.path("input.pvd");
    const std::string regular = dir.path("regular");
    const std::string pipe = dir.path("pipe");
    writeBytes(regular, "a\r\nb\r\n");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(systemErrorMessage([&] { loadLinesFromFile(pipe); }), cannotOpen(pipe));
    EXPECT_EQ(systemErrorMessage([&] { loadLinesFromFile("/dev/zero"); }), cannotOpen("/dev/zero"));
    ASSERT_EQ(link(regular.c_str(), input.c_str()), 0);

    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        const std::string next = dir.path("next");
        for (;;) {
            // The pipe must come first because input starts as a link to the regular file.
            // Renaming one link over another of the same file does nothing and leaves "next" in
            // place, so the following link would fail.
            for (const std::string* file : {&pipe, &regular}) {
                // rename replaces input in one step, so the reader finds either the pipe or the
                // regular file there and never a missing name.
                if (link(file->c_str(), next.c_str()) != 0 || rename(next.c_str(), input.c_str()) != 0)
                    _exit(1);
            }
        }
    }
    const int status = exitStatusOfChild([&] {
        alarm(300); // a blocked open ends the child with SIGALRM; the loop takes seconds on any machine
        for (int i = 0; i < 20000; ++i) {
            Lines lines;
            const std::string message = systemErrorMessage([&] { lines = loadLinesFromFile(input); });
            // Both outcomes are right, depending on which file was there: the two lines in full,
            // or the message that it cannot be opened.
            if (message.empty() && lines != Lines{"a", "b"})
                return 2;
            if (!message.empty() && message != cannotOpen(input))
                return 3;
        }
        return 0;
    });
    // The swapper never ends by itself. It has to be killed and waited for before the scratch
    // folder is removed, or it would go on making links in there.
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    EXPECT_EQ(status, 0) << "2: wrong lines, 3: another message, " << 128 + SIGALRM << ": blocked";
}

} // namespace
