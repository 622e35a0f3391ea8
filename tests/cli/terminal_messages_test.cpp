// pelvoran-export run as a process on a project file whose name and content hold terminal
// commands: its messages show them escaped, and no control byte but each message's closing
// newline reaches standard error.
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelvoran::test;

namespace {

// Sets the window title, clears the screen, then turns the text red.
const std::string kName = "\x1b]0;owned\x07" "a\x1b[2J\xc2\x9b" "1m.pvd";
const std::string kNameShown = "\\x1b]0;owned\\x07a\\x1b[2J\\xc2\\x9b1m.pvd";
const std::string kColor = "\x1b[31m";
const std::string kColorShown = "\\x1b[31m";

// One tile whose text-colour item is `colour`, quoted so that its control bytes stay in it.
std::string projectWithTextColor(const std::string& colour)
{
    return lineFile({kProjectHeader, kDefaultSettings, "A", "30", "0", "\"" + colour + "\"", "16777215", "10485760", "0", "3"});
}

// C0 controls but newline, DEL, and C1 controls in UTF-8 (C2 80 to C2 9F).
bool holdsControlBytesBesideNewlines(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

TEST(TerminalMessages, NamesAndFileContentsAreEscaped)
{
    ScratchFolder dir;
    const std::string input = dir.path(kName);
    const std::string inputShown = dir.path(kNameShown);
    writeBytes(input, projectWithTextColor(kColor));
    const std::string missing = dir.path("missing" + kName);
    const std::string missingShown = dir.path("missing" + kNameShown);
    const std::string notInteger = "'" + kColorShown + "' は整数ではありません.\n";
    ASSERT_TRUE(std::filesystem::create_directory(dir.path("out")));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {{input, dir.path("out.png")}, 1, notInteger},
        {{missing, dir.path("out.png")}, 1, "ファイル " + missingShown + " は開けません.\n"},
        {{"--format", "png", "--batch", dir.path("out"), input, missing}, 1,
         inputShown + ": " + notInteger + missingShown + ": ファイル " + missingShown + " は開けません.\n"},
        {{"--format", "gif" + kColor, input, dir.path("out.png")}, 2,
         "pelvoran-export: 形式 'gif" + kColorShown + "' は使えません (bmp, png, jpeg, svg のいずれか)\n"},
        {{"--format", "png", "--batch", missing, input}, 1, "出力フォルダー " + missingShown + " を使えません: "},
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_FALSE(holdsControlBytesBesideNewlines(run.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
