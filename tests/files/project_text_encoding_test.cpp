// Project files written as UTF-8 by another tool: recognised by their bytes, and read as UTF-8
// on request, so that 山 is not opened as 螻ｱ.
#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/project_file_load.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

TEST(ProjectTextEncoding, RecognisesWellFormedUtf8BeyondAscii)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"UTF-8 Japanese", "A,\xE5\xB1\xB1", true},
        {"UTF-8 two-byte", "caf\xC3\xA9", true},
        {"UTF-8 four-byte", "\xF0\x9F\x98\x80", true},
        {"ASCII only: either reading gives the same", "Pelvoran SE\nA,B", false},
        {"CP932 Japanese", cp932("山,あいう,ﾃｽﾄ"), false},
        {"overlong", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut off", "A\xE5\xB1", false},
        {"lone trail byte", "\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNonAsciiUtf8(c.bytes), c.utf8) << c.name;
}

TEST(ProjectTextEncoding, AUtf8FileReadsAsUtf8OnlyWhenAsked)
{
    ScratchFolder dir;
    const std::string path = dir.path("utf8.pvd");
    // With a byte-order mark, as some editors write it.
    writeBytes(path, lineFile({"\xEF\xBB\xBF" + kProjectHeader, kDefaultSettings, "\xE5\xB1\xB1,A", "30,30", "0,0",
                               "0,0", "16777215,16777215", "0,0", "0,0", "3,3"}));
    EXPECT_TRUE(projectFileLooksUtf8(path));
    TileDocument document;
    DocumentSettings settings;
    ASSERT_TRUE(loadProject(path, document, settings, ProjectTextEncoding::Utf8));
    EXPECT_EQ(document.textList.items(), (std::vector<std::string>{cp932("山"), "A"}));
    // Read as CP932, the mark fails the header as it always has.
    TileDocument asCp932;
    EXPECT_FALSE(loadProject(path, asCp932, settings));

    const std::string cp932Path = dir.path("cp932.pvd");
    writeBytes(cp932Path, uniformProject(2, Tile{cp932("山")}));
    EXPECT_FALSE(projectFileLooksUtf8(cp932Path));
    EXPECT_FALSE(projectFileLooksUtf8(dir.path("missing.pvd")));
    // A byte-order mark before ASCII is no UTF-8 text: the file fails its header check unasked.
    const std::string markOnly = dir.path("mark.pvd");
    writeBytes(markOnly, "\xEF\xBB\xBF" + uniformProject(1, Tile{"A"}));
    EXPECT_FALSE(projectFileLooksUtf8(markOnly));
}

TEST(ProjectTextEncoding, AUtf8CharacterCp932LacksIsAnError)
{
    ScratchFolder dir;
    const std::string path = dir.path("emoji.pvd");
    writeBytes(path, uniformProject(1, Tile{"\xF0\x9F\x98\x80"}));
    TileDocument document;
    DocumentSettings settings;
    try {
        loadProject(path, document, settings, ProjectTextEncoding::Utf8);
        FAIL() << "no error";
    } catch (const SystemError& e) {
        EXPECT_EQ(std::string(e.what()), messages::notCp932InUtf8File(path));
    }
    EXPECT_EQ(document.tileCount(), 0);
}
