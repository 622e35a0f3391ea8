#include "document/system_error.h"
#include "files/line_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pelvoran;
using namespace pelvoran::test;
using Lines = std::vector<std::string>;

namespace {

struct SplitCase {
    std::string bytes;
    Lines lines;
};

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
    ScratchDir dir;
    const std::string path = dir.path("lines.txt");
    SaveLinesToFile({"a", "", cp932("山"), "last"}, path);
    EXPECT_EQ(readBytes(path), "a\r\n\r\n" + cp932("山") + "\r\nlast\r\n");
    EXPECT_EQ(LoadLinesFromFile(path), (Lines{"a", "", cp932("山"), "last"}));

    SaveLinesToFile({}, path);
    EXPECT_EQ(readBytes(path), "");
    EXPECT_TRUE(LoadLinesFromFile(path).empty());
}

TEST(LineFile, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    ScratchDir dir;
    const std::string path = dir.path("lines.txt");
    writeBytes(path, "a much longer previous content\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    SaveLinesToFile({"new"}, path);
    EXPECT_EQ(readBytes(path), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.entries(), QStringList{"lines.txt"});
}

TEST(LineFile, AFileThatCannotBeOpenedLeavesTheMessage)
{
    ScratchDir dir;
    const std::string missing = dir.path("missing.pvd");
    try {
        LoadLinesFromFile(missing);
        FAIL() << "no error";
    } catch (const SystemError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + missing + " は開けません");
    }
    try {
        LoadLinesFromFile(dir.root());
        FAIL() << "no error";
    } catch (const SystemError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + dir.root() + " は開けません");
    }
}

TEST(LineFile, AFileThatCannotBeCreatedLeavesTheMessage)
{
    ScratchDir dir;
    const std::string inMissingFolder = dir.path("no such folder/lines.txt");
    const std::string paths[] = {inMissingFolder, dir.root(), ""};
    for (const std::string& path : paths) {
        try {
            SaveLinesToFile({"a"}, path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const SystemError& e) {
            EXPECT_EQ(std::string(e.what()), "ファイル " + path + " を作成できません");
        }
    }
    EXPECT_TRUE(dir.entries().isEmpty());
}

} // namespace
