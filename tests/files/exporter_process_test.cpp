// pelvoran-export run as a process: exit codes, messages, and the bytes it writes.
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "document/cp932.h"
#include "document/messages.h"
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Three tiles, so each list has three entries. The second text is quoted because of its space and
// the third is in CP932 bytes, so the runs also go through quoting and double-byte text.
const std::string kProject = lineFile({kProjectHeader, kDefaultSettings, "A,\"x y\"," + cp932("山"), "30,24,30", "0,-1,0",
                                       "10485760,255,0", "16777215,65535,16777215", "10485760,0,0", "0,1,2", "3,2,1"});

// Each test gets a scratch folder of its own with a fresh strip.pvd, so it can compare the
// folder's whole listing to show that nothing else was left behind. dir has to stay declared
// before input, whose initializer asks it for the path.
class Exporter : public testing::Test {
protected:
    void SetUp() override { writeBytes(input, kProject); }
    ScratchFolder dir;
    const std::string input = dir.path("strip.pvd");
};

TEST_F(Exporter, HelpGoesToStandardOutput)
{
    const ExporterRun run = runExporter({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Only the first line and the --format line are matched; the rest of the help may change
    // without touching this test.
    EXPECT_TRUE(run.out.starts_with("使い方: pelvoran-export [オプション] INPUT.pvd OUTPUT\n")) << run.out;
    EXPECT_NE(run.out.find("  --format 形式            bmp|png|jpeg|svg"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// Each usage error says what is wrong in the catalogue's words, in Japanese like every other
// message, in one line, and then where to read more.
TEST_F(Exporter, UsageErrorsExitWithTwoAndWriteNothing)
{
    namespace usage = messages::usage;
    const std::string out = dir.path("out.png");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Where a bad option stands beside input and out, both paths are usable, so the option alone
    // can cause the refusal.
    const Case cases[] = {
        {{}, usage::kInputAndOutputNeeded},
        {{input}, usage::kInputAndOutputNeeded},
        {{input, out, "extra"}, usage::kTooManyArguments},
        {{"--format", "gif", input, out}, "形式 'gif' は使えません (bmp, png, jpeg, svg のいずれか)"},
        {{"--format"}, usage::needsValue("--format")},
        {{"--antialias", "3x3", input, out}, "アンチエイリアス '3x3' は使えません (none, 2x2, 4x4 のいずれか)"},
        {{"--colour", input, out}, usage::unknownOption("--colour")},
        {{"--bold=yes", input, out}, usage::takesNoValue("--bold")},
        {{input, dir.path("out.txt")}, "'" + dir.path("out.txt") + "' の形式がわかりません: --format で指定するか、名前を .bmp, .png, .jpg, .jpeg, .svg のいずれかで終えてください"},
        {{input, dir.path("no-extension")}, "'" + dir.path("no-extension") + "' の形式がわかりません: --format で指定するか、名前を .bmp, .png, .jpg, .jpeg, .svg のいずれかで終えてください"},
        {{"--font", "\xF0\x9F\x98\x80", input, out}, usage::fontNameNotCp932("\xF0\x9F\x98\x80")}, // not in CP932
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(c.args);
        // Standard error is compared as a whole, so a second message or a missing hint line fails
        // too.
        EXPECT_EQ(run.err, "pelvoran-export: " + c.message + "\n詳しくは pelvoran-export --help を見てください\n");
        EXPECT_EQ(run.out, "");
    }
    // Checked once after all the cases: had a run created out.png, out.txt or no-extension, its
    // name would be listed here.
    EXPECT_EQ(dir.names(), Names{"strip.pvd"});
    // The case for --colour takes this message from the catalogue; here its wording is spelled
    // out.
    EXPECT_TRUE(runExporter({"--bogus"}).err.starts_with("pelvoran-export: オプション '--bogus' はありません\n"));
}

// The format of the extension, or of --format; the bytes are those of the window's export.
TEST_F(Exporter, WritesTheBytesOfTheWindowsExport)
{
    struct Case {
        std::vector<std::string> options;
        std::string name;
        ImageFormat format;
        AntialiasMode mode;
        bool bold;
    };
    // --format wins over the extension, png-in.bmp being a PNG, and makes up for one that names no
    // format, as in b.txt. Upper-case extensions count, and a value may be the next argument or
    // follow an equals sign.
    const Case cases[] = {
        {{}, "a.bmp", ImageFormat::Bmp, AntialiasMode::None, false},
        {{}, "a.png", ImageFormat::Png, AntialiasMode::None, false},
        {{}, "a.jpg", ImageFormat::Jpeg, AntialiasMode::None, false},
        {{}, "a.jpeg", ImageFormat::Jpeg, AntialiasMode::None, false},
        {{}, "a.svg", ImageFormat::Svg, AntialiasMode::None, false},
        {{}, "upper.PNG", ImageFormat::Png, AntialiasMode::None, false},
        {{}, "upper.JPG", ImageFormat::Jpeg, AntialiasMode::None, false},
        {{"--format", "png"}, "png-in.bmp", ImageFormat::Png, AntialiasMode::None, false},
        {{"--format=svg", "--antialias", "4x4"}, "b.txt", ImageFormat::Svg, AntialiasMode::Samples4x4, false},
        {{"--antialias=2x2", "--bold"}, "c.png", ImageFormat::Png, AntialiasMode::Samples2x2, true},
    };
    for (const Case& c : cases) {
        const std::string out = dir.path(c.name);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {input, out});
        const ExporterRun run = runExporter(args);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "");

        // The reference is made in this process: a workspace with the same antialiasing and weight
        // opens the same input and exports it in the format the run should have picked. The name
        // in-process has no extension, so that format comes from c.format alone.
        Workspace ws;
        ws.antialias = c.mode;
        ws.tileFont.bold = c.bold;
        NoPreview preview;
        openProject(ws, input, preview, {});
        const std::string inProcess = dir.path("in-process");
        exportImage(ws, inProcess, c.format, preview);
        EXPECT_EQ(readBytes(out), readBytes(inProcess)) << c.name;
        // Two empty files would also compare equal.
        EXPECT_FALSE(readBytes(out).empty());
    }
}

// SVG is used because the family name can be found in it as text: ＭＳ ゴシック when no font is given,
// and the name after --font otherwise. The three style switches must be accepted together with it.
TEST_F(Exporter, TheFontOptionsReachTheStrip)
{
    const std::string plain = dir.path("plain.svg");
    const std::string styled = dir.path("styled.svg");
    EXPECT_EQ(runExporter({input, plain}).exitCode, 0);
    EXPECT_EQ(runExporter({"--font", "IPAPGothic", "--italic", "--underline", "--strikeout", input, styled}).exitCode, 0);
    EXPECT_NE(readBytes(plain).find("font-family=\"ＭＳ ゴシック\""), std::string::npos);
    EXPECT_NE(readBytes(styled).find("font-family=\"IPAPGothic\""), std::string::npos);
}

TEST_F(Exporter, ChoosesNoPlatformWhenOneIsSet)
{
    // offscreen is Qt's platform that needs no display; a run with a platform already set must
    // still export.
    const ExporterRun run = runExporter({input, dir.path("a.png")}, {.platform = "offscreen"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Exit 1 with the error report's text, and OUTPUT as it was.
TEST_F(Exporter, ErrorsExitWithOneAndLeaveTheOutput)
{
    const std::string out = dir.path("out.png");
    const std::string previous = "previous output";
    struct Case {
        std::string name;
        std::string project; // "" for a missing input file
        std::string err;
        std::string output;
    };
    const std::string missing = dir.path("missing.pvd");
    const Case cases[] = {
        {"missing input", "", "ファイル " + missing + " は開けません.\n", out},
        {"invalid file", "Pelvoran SE\r\nSE2.00\r\n", "ファイルが正しくありません。\n", out},
        {"one line", "Pelvoran SE\r\n", "リストのインデックスが範囲を超えています (1)\n", out},
        {"short lists", "Pelvoran SE\r\nSE1.00,6,3,25,100,0\r\na,b\r\n30\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n3,3\r\n",
         "リストのインデックスが範囲を超えています (1)\n", out},
        {"bad height", "Pelvoran SE\r\nSE1.00,6,3,25,100,0\r\na\r\nabc\r\n0\r\n0\r\n0\r\n0\r\n0\r\n3\r\n",
         "'abc' は整数ではありません.\n", out},
        {"missing folder", kProject, "ファイル " + dir.path("none/out.png") + " を作成できません.\n", dir.path("none/out.png")},
    };
    for (const Case& c : cases) {
        // Put back before each case, so that damage done by one is not blamed on the next.
        writeBytes(out, previous);
        // An empty project text leaves the input at a path that is never created; the other cases
        // rewrite case.pvd with their own text.
        std::string in = missing;
        if (!c.project.empty()) {
            in = dir.path("case.pvd");
            writeBytes(in, c.project);
        }
        const ExporterRun run = runExporter({in, c.output});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(readBytes(out), previous) << c.name;
    }
    // case.pvd is the test's own. Neither a temporary file nor the folder none may have appeared.
    EXPECT_EQ(dir.names(), (Names{"case.pvd", "out.png", "strip.pvd"}));
}

// As in the window, whose choosers give full paths, messages name files by their full path.
TEST_F(Exporter, MessagesNameTheFullPath)
{
    const std::string missing = dir.path("missing.pvd");
    // Relative to this test's working directory, so the exporter has to run in the same one for
    // the path to lead back to the missing file.
    const std::string relative = std::filesystem::relative(missing).string();
    // If the two were equal, the run below would be given the full path already and would prove
    // nothing.
    ASSERT_NE(relative, missing);
    ExporterRun run = runExporter({relative, dir.path("out.png")});
    EXPECT_EQ(run.err, "ファイル " + missing + " は開けません.\n");

    // The folder none does not exist, yet the message must show the path with its dots folded
    // away: none/../none/out.png becomes none/out.png.
    run = runExporter({input, dir.path("none/../none/out.png")});
    EXPECT_EQ(run.err, "ファイル " + dir.path("none/out.png") + " を作成できません.\n");
}

} // namespace
