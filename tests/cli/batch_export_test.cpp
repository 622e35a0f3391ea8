// pelvoran-export --batch run as a process: output names, bytes, failures reported per input
// without stopping the others, exit codes.
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "document/cp932.h"
#include "document/messages.h"
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Builds a project file of two tiles. The lists after the settings line hold one value per tile,
// so texts and heights must also name exactly two; "30,24" gives the first tile 30 and the second
// 24.
std::string project(const std::string& settings, const std::string& texts, const std::string& heights)
{
    return lineFile({kProjectHeader, settings, texts, heights, "0,-1", "10485760,255", "16777215,65535", "10485760,0", "0,2", "3,1"});
}

// The texts go through cp932() because these lines are written to the file as raw bytes. The two
// projects differ in settings, texts and heights, so outputs that were swapped would not match
// their expected bytes.
const std::string kFirst = project("SE1.00,6,3,25,100,16777215", cp932("山") + ",A", "30,24");
const std::string kSecond = project("SE1.00,4,2,25,150,255", "\"x y\"," + cp932("海"), "20,40");

// The bytes the window's export writes for `input`.
std::string exportedInProcess(const ScratchFolder& dir, const std::string& input, ImageFormat format, AntialiasMode mode, bool bold)
{
    // A fresh workspace for each call, with antialiasing and bold set directly where the command
    // line would use --antialias and --bold.
    Workspace ws;
    ws.antialias = mode;
    ws.tileFont.bold = bold;
    NoPreview preview;
    openProject(ws, input, preview, {});
    // Lies beside outDir, not in it, so it never shows in outEntries(). The name has no extension,
    // since the format is passed as an argument, and later calls reuse it because the bytes are
    // read back before returning.
    const std::string path = dir.path("in-process");
    exportImage(ws, path, format, preview);
    return readBytes(path);
}

// Gives each test its own scratch folder with two valid inputs and an empty output folder, so a
// test may add or delete files freely.
class Batch : public testing::Test {
protected:
    void SetUp() override
    {
        // create_directories returns true only if it made something, so this also checks that the
        // folders were not there before.
        ASSERT_TRUE(std::filesystem::create_directories(dir.path("in/sub")));
        ASSERT_TRUE(std::filesystem::create_directories(outDir));
        writeBytes(first, kFirst);
        writeBytes(second, kSecond);
    }
    // Lists the whole folder instead of looking for single files, so an unexpected extra output
    // fails the comparison too.
    Names outEntries() const { return namesIn(outDir); }

    // Must stay the first member: the paths below are initialised from it, and members are
    // initialised in the order of declaration.
    ScratchFolder dir;
    const std::string outDir = dir.path("out");
    const std::string first = dir.path("in/first.pvd");
    // The subfolder must not show in the output: this input gives 二番目.v2.png directly in outDir.
    const std::string second = dir.path("in/sub/二番目.v2.pvd"); // only the last extension goes
};

// Runs the exporter once per case on both inputs and compares each output with what
// exportedInProcess() gives for the same format, antialiasing and boldness.
TEST_F(Batch, WritesEveryInputUnderItsBaseNameWithTheBytesOfTheWindowsExport)
{
    struct Case {
        std::vector<std::string> options;
        ImageFormat format;
        std::string extension;
        AntialiasMode mode;
        bool bold;
    };
    // The cases mix the forms "--format png" and "--format=jpeg" and put the options in different
    // orders. The extension is the format's own name, so JPEG files end in .jpeg.
    const Case cases[] = {
        {{"--format", "bmp"}, ImageFormat::Bmp, "bmp", AntialiasMode::None, false},
        {{"--format", "png"}, ImageFormat::Png, "png", AntialiasMode::None, false},
        {{"--format=jpeg", "--antialias", "2x2"}, ImageFormat::Jpeg, "jpeg", AntialiasMode::Samples2x2, false},
        {{"--format", "svg", "--bold"}, ImageFormat::Svg, "svg", AntialiasMode::None, true},
        {{"--antialias=4x4", "--format", "png", "--bold"}, ImageFormat::Png, "png", AntialiasMode::Samples4x4, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--batch", outDir, first, second});
        const ExporterRun run = runExporter(args);
        EXPECT_EQ(run.exitCode, 0) << c.extension << ": " << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        const std::string firstOut = outDir + "/first." + c.extension;
        const std::string secondOut = outDir + "/二番目.v2." + c.extension;
        EXPECT_EQ(outEntries(), (Names{"first." + c.extension, "二番目.v2." + c.extension}));
        // Two empty results would compare equal below, so emptiness is ruled out first.
        EXPECT_FALSE(readBytes(firstOut).empty());
        EXPECT_EQ(readBytes(firstOut), exportedInProcess(dir, first, c.format, c.mode, c.bold)) << c.extension;
        EXPECT_EQ(readBytes(secondOut), exportedInProcess(dir, second, c.format, c.mode, c.bold)) << c.extension;
        // Two of the cases write PNG under the same names. Without emptying the folder, files left
        // by one could stand in for files the other failed to write, and the listing would hold
        // other formats' names.
        std::filesystem::remove_all(outDir);
        std::filesystem::create_directories(outDir);
    }
}

// The batch form gives each document exactly what a run of its own gives.
TEST_F(Batch, MatchesOneRunPerDocument)
{
    ASSERT_EQ(runExporter({"--antialias", "2x2", "--format", "png", "--batch", outDir, first, second}).exitCode, 0);
    // Both single runs write here, the second over the first, so each must be compared before the
    // next begins.
    const std::string alone = dir.path("alone.png");
    for (const std::string& input : {first, second}) {
        ASSERT_EQ(runExporter({"--antialias", "2x2", input, alone}).exitCode, 0);
        // stem() drops only the last extension, as the batch does: 二番目.v2.pvd becomes 二番目.v2.
        const std::string base = std::filesystem::path(input).stem().string();
        EXPECT_EQ(readBytes(outDir + "/" + base + ".png"), readBytes(alone)) << base;
    }
}

// A failing input is reported with its name and the error report's text; the inputs after it
// are still written, and exit status 1 says that something failed.
TEST_F(Batch, GoesOnPastFailedInputsAndReportsEach)
{
    // Four inputs that fail differently: no file at all, a second line of SE2.00 where the valid
    // projects have SE1.00, a height that is no integer, and a file that ends after its header.
    const std::string missing = dir.path("in/missing.pvd");
    const std::string invalid = dir.path("in/invalid.pvd");
    const std::string badHeight = dir.path("in/bad-height.pvd");
    const std::string shortFile = dir.path("in/short.pvd");
    writeBytes(invalid, "Pelvoran SE\r\nSE2.00\r\n");
    writeBytes(badHeight, project("SE1.00,6,3,25,100,0", "a,b", "abc,30"));
    writeBytes(shortFile, "Pelvoran SE\r\n");
    // A previous output of a failing input stays as it was.
    writeBytes(outDir + "/invalid.png", "previous");

    // The valid inputs stand second and last, so both come after a failure and the last one after
    // three in a row.
    const ExporterRun run = runExporter(
        {"--format", "png", "--batch", outDir, missing, first, invalid, badHeight, shortFile, second});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The reports follow the order of the inputs, each starting with the input's path. The first
    // names the path twice because the error text holds it as well. In the last, index 1 counted
    // from zero is the settings line, which the short file lacks.
    EXPECT_EQ(run.err, missing + ": ファイル " + missing + " は開けません.\n"
                           + invalid + ": ファイルが正しくありません。\n"
                           + badHeight + ": 'abc' は整数ではありません.\n"
                           + shortFile + ": リストのインデックスが範囲を超えています (1)\n");
    // bad-height.png and short.png are absent: a failed input leaves no empty or partial output.
    // invalid.png is only the file written above.
    EXPECT_EQ(outEntries(), (Names{"first.png", "invalid.png", "二番目.v2.png"}));
    EXPECT_EQ(readBytes(outDir + "/invalid.png"), "previous");
    EXPECT_EQ(readBytes(outDir + "/first.png"), exportedInProcess(dir, first, ImageFormat::Png, AntialiasMode::None, false));
    EXPECT_EQ(readBytes(outDir + "/二番目.v2.png"), exportedInProcess(dir, second, ImageFormat::Png, AntialiasMode::None, false));
}

// One message, with the system's reason, before any input is read.
TEST_F(Batch, AnOutputFolderThatCannotTakeFilesIsOneError)
{
    const std::string none = dir.path("none");
    // The reason comes from the system in the language of the locale; LC_ALL=C fixes it to English
    // so that the text can be compared. The rest of the message stays Japanese.
    const ExporterLimits inEnglish{.environment = {"LC_ALL=C"}};
    const ExporterRun run = runExporter({"--format", "svg", "--batch", none, first, second}, inEnglish);
    EXPECT_EQ(run.exitCode, 1);
    // Comparing all of standard error shows that two inputs still give a single message.
    EXPECT_EQ(run.err, "出力フォルダー " + none + " を使えません: No such file or directory.\n");
    EXPECT_FALSE(std::filesystem::exists(none));

    // Here first takes the place of OUTDIR, a regular file instead of a folder, and second is the
    // only input.
    const ExporterRun onAFile = runExporter({"--format", "svg", "--batch", first, second}, inEnglish);
    EXPECT_EQ(onAFile.exitCode, 1);
    EXPECT_EQ(onAFile.err, "出力フォルダー " + first + " を使えません: Not a directory.\n");
}

TEST_F(Batch, UsageErrorsExitWithTwoAndWriteNothing)
{
    // Has the same base name as first but another folder, so both would be written to first.png.
    const std::string again = dir.path("in/sub/first.pvd");
    writeBytes(again, kFirst);
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Each reason is a part of the message. The one for first and again starts in the middle,
    // after the input names; the last case shows that naming one input twice collides as well.
    const Case cases[] = {
        {{"--batch", outDir, first}, messages::usage::kBatchNeedsFormat},
        {{"--format", "png", "--batch", outDir}, messages::usage::kBatchNeedsInput},
        {{"--format", "png", "--batch"}, messages::usage::needsValue("--batch")},
        {{"--format", "gif", "--batch", outDir, first}, "形式 'gif' は使えません (bmp, png, jpeg, svg のいずれか)"},
        {{"--format", "png", "--batch", outDir, first, again}, "' はどちらも '" + outDir + "/first.png' に書き込まれます"},
        {{"--format", "png", "--batch", outDir, first, first}, messages::usage::sameBatchOutput(first, first, outDir + "/first.png")},
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.ends_with("\n詳しくは pelvoran-export --help を見てください\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Checked once after all cases, so a file left by any of them fails here, even though most
    // name a valid input.
    EXPECT_EQ(outEntries(), Names{});
}

// Two names in the output folder that lead to one file, through a link, are one output: the
// batch is refused as for one name, and nothing is written through the link.
TEST_F(Batch, TwoOutputsThatLeadToOneFileAreRefused)
{
    // The target is relative to the link's own folder, so it means outDir/first.png, the output of
    // first. That file does not exist yet, so the clash must be found through a dangling link.
    const std::string link = outDir + "/二番目.v2.png";
    ASSERT_EQ(::symlink("first.png", link.c_str()), 0);
    const ExporterRun run = runExporter({"--format", "png", "--batch", outDir, first, second});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(messages::usage::sameBatchOutput(first, second, link)), std::string::npos) << run.err;
    // Only the link remains: first was not exported either, although its own output name is an
    // ordinary one.
    EXPECT_EQ(outEntries(), Names{"二番目.v2.png"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Needs no files, so it does without the fixture. Help that was asked for goes to standard output
// with status 0, unlike the usage errors above.
TEST(BatchHelp, NamesTheBatchForm)
{
    const ExporterRun run = runExporter({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--batch OUTDIR INPUT.pvd..."), std::string::npos);
}

} // namespace
