// Project files written as UTF-8 by another tool: recognised by their bytes, and read as UTF-8
// on request, so that 山 is not opened as 螻ｱ.
#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/project_file_load.h"
#include "files/project_text_encoding.h"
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

// The window's question keeps the file's own encoding as its yes (the default answer) and shows
// the first text beyond ASCII read both ways; a file whose UTF-8 reading is ASCII, or that is
// no UTF-8, is not asked about.
TEST(ProjectTextEncoding, TheQuestionShowsBothReadingsAndIsAskedOnlyWhenThereIsAChoice)
{
    ScratchFolder dir;
    const auto question = [&](const std::string& tileTexts) {
        const std::string path = dir.path("q.pvd");
        writeBytes(path, lineFile({kProjectHeader, kDefaultSettings, tileTexts, "30", "0", "0", "16777215", "0", "0", "3"}));
        return utf8ReadingQuestion(path);
    };
    const std::string intro = "このファイルは UTF-8 としても読めます。Shift-JIS (CP932) として読みますか？（いいえ: UTF-8 として読みます）\n\n";
    // CP932 ﾐ掵l is also well-formed UTF-8: Н}l.
    EXPECT_EQ(question("\xD0\x9D\x7D\x6C"), intro + "Shift-JIS (CP932) として: ﾐ掵l\nUTF-8 として: Н}l");
    EXPECT_EQ(question("\xE5\xB1\xB1,A"), intro + "Shift-JIS (CP932) として: 螻ｱ,A\nUTF-8 として: 山,A");
    // Forty characters of each reading at most.
    std::string many;
    for (int i = 0; i < 50; ++i)
        many += "\xE5\xB1\xB1";
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "山";
    const std::optional<std::string> long_ = question(many);
    ASSERT_TRUE(long_);
    EXPECT_TRUE(long_->ends_with("\nUTF-8 として: " + forty)) << *long_;
    EXPECT_EQ(question("A,B"), std::nullopt);
    EXPECT_EQ(question(cp932("山,あいう")), std::nullopt);
    EXPECT_EQ(utf8ReadingQuestion(dir.path("missing.pvd")), std::nullopt);
}
