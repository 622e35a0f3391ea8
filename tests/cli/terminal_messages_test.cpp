// pelvoran-export run as a process on a project file whose name and content hold terminal
// commands: its messages show them escaped, and no control byte but each message's closing
// newline reaches standard error.
#include "test_support.h"

#include <gtest/gtest.h>

using namespace pelvoran::test;

namespace {

// Sets the window title, clears the screen, then turns the text red.
const std::string kName = "\x1b]0;owned\x07" "a\x1b[2J\xc2\x9b" "1m.pvd";
const std::string kNameShown = "\\x1b]0;owned\\x07a\\x1b[2J\\xc2\\x9b1m.pvd";
const std::string kColour = "\x1b[31m";
const std::string kColourShown = "\\x1b[31m";

// One tile whose text-colour item is `colour`, quoted so that its control bytes stay in it.
std::string projectWithTextColour(const std::string& colour)
{
    return "Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\nA\r\n30\r\n0\r\n\"" + colour
           + "\"\r\n16777215\r\n10485760\r\n0\r\n3\r\n";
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
    ScratchDir dir;
    const std::string input = dir.path(kName);
    const std::string inputShown = dir.path(kNameShown);
    writeBytes(input, projectWithTextColour(kColour));
    const std::string missing = dir.path("missing" + kName);
    const std::string missingShown = dir.path("missing" + kNameShown);
    const std::string notInteger = "'" + kColourShown + "' は整数ではありません.\n";
    struct Case {
        QStringList args;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {{q(input), q(dir.path("out.png"))}, 1, notInteger},
        {{q(missing), q(dir.path("out.png"))}, 1, "ファイル " + missingShown + " は開けません.\n"},
        {{"--format", "png", "--batch", q(dir.path("out")), q(input), q(missing)}, 1,
         inputShown + ": " + notInteger + missingShown + ": ファイル " + missingShown + " は開けません.\n"},
        {{"--format", q("gif" + kColour), q(input), q(dir.path("out.png"))}, 2,
         "pelvoran-export: unknown format 'gif" + kColourShown + "'\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_FALSE(holdsControlBytesBesideNewlines(run.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
