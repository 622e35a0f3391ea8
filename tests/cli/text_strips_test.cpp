// pelvoran-export --template run as a process: a strip from a text in a template's look, saved
// as a project too, and a strip per line of a text file with its names, its bad lines and its
// collisions.
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "document/cp932.h"
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

std::size_t countLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Three looks: a plain rectangle, an inverted rounded one, a circle; a margin of 4 on red.
const std::string kTemplate = lineFile({kProjectHeader, "SE1.00, 4,3,25,100,255", "A,B,C", "30,24,40", "0,-1,0",
                                        "10485760,255,0", "16777215,65535,16777215", "10485760,0,0", "0,1,2", "3,2,1"});

// The image that the window's export writes for the project at `project`.
std::string exportedInProcess(const ScratchFolder& dir, const std::string& project)
{
    Workspace ws;
    NoPreview preview;
    openProject(ws, project, preview, {});
    const std::string path = dir.path("in-process.png");
    exportImage(ws, path, ImageFormat::Png, preview);
    return readBytes(path);
}

class TextStrips : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::create_directories(outDir));
        writeBytes(templatePath, kTemplate);
    }
    // The strip of `text` made by the single form, as PNG bytes.
    std::string stripOf(const std::string& text)
    {
        const std::string out = dir.path("single.png");
        const ExporterRun run = runExporter({"--template", templatePath, "--text", text, out});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readBytes(out);
    }

    ScratchFolder dir;
    const std::string outDir = dir.path("out");
    const std::string templatePath = dir.path("title.pvd");
};

TEST_F(TextStrips, ATextLongerThanTheTemplateRepeatsItsLooksAndIsSavedAsTheWindowSavesIt)
{
    const std::string image = dir.path("out.png");
    const std::string project = dir.path("strip.pvd");
    const ExporterRun run = runExporter({"--template", templatePath, "--text", "第1話 はじまり", image, "--save-project", project});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readBytes(project),
              lineFile({kProjectHeader, "SE1.00,4,3,25,100,255", cp932("第,1,話,は,じ,ま,り"), "30,24,40,30,24,40,30",
                        "0,-1,0,0,-1,0,0", "10485760,255,0,10485760,255,0,10485760",
                        "16777215,65535,16777215,16777215,65535,16777215,16777215", "10485760,0,0,10485760,0,0,10485760",
                        "0,1,2,0,1,2,0", "3,2,1,3,2,1,3"}));
    // The image is the saved project's, as the window exports it.
    EXPECT_FALSE(readBytes(image).empty());
    EXPECT_EQ(readBytes(image), exportedInProcess(dir, project));

    // A shorter text takes the first looks; the project alone needs no image.
    ASSERT_EQ(runExporter({"--template", templatePath, "--text", "ｱ ", "--save-project", project}).exitCode, 0);
    EXPECT_EQ(readBytes(project), lineFile({kProjectHeader, "SE1.00,4,3,25,100,255", "\xb1", "30", "0", "10485760",
                                            "16777215", "10485760", "0", "3"}));
}

TEST_F(TextStrips, ATextOrTemplateThatCannotServeIsAnErrorAndWritesNothing)
{
    const std::string image = dir.path("out.png");
    const std::string empty = dir.path("empty.pvd");
    const std::string invalid = dir.path("invalid.pvd");
    writeBytes(empty, uniformProject(0, {}));
    writeBytes(invalid, "Pelvoran SE\r\nSE2.00\r\n");
    struct Case {
        std::string templ;
        std::string text;
        std::string err;
    };
    const Case cases[] = {
        {templatePath, "山😀", "文字「😀」は Shift-JIS (CP932) で表せません.\n"},
        {templatePath, " \u3000", "文字列に文字がありません.\n"},
        {empty, "山", "テンプレート " + empty + " には文字がありません.\n"},
        {invalid, "山", invalid + ": ファイルが正しくありません。\n"},
        {dir.path("missing.pvd"), "山", "ファイル " + dir.path("missing.pvd") + " は開けません.\n"},
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter({"--template", c.templ, "--text", c.text, image, "--save-project", dir.path("s.pvd")});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.err, c.err);
    }
    // The template itself is never written over, and the message says why.
    const ExporterRun run = runExporter({"--template", templatePath, "--text", "X", "--save-project", templatePath});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, templatePath + " は --template で読むファイルなので書き込みません.\n");
    EXPECT_EQ(readBytes(templatePath), kTemplate);
    EXPECT_EQ(dir.names(), (Names{"empty.pvd", "invalid.pvd", "out", "title.pvd"}));
}

// A template is read as a project file is: as UTF-8 with --utf8, with a warning when it looks
// UTF-8 and is read as CP932. Its texts are not taken, so either way the strip is the same.
TEST_F(TextStrips, ATemplateWrittenAsUtf8IsReadAsUtf8WithUtf8AndWarnedOfWithout)
{
    const std::string utf8Template = dir.path("utf8.pvd");
    writeBytes(utf8Template, lineFile({kProjectHeader, "SE1.00, 4,3,25,100,255", "山,川,海", "30,24,40", "0,-1,0",
                                       "10485760,255,0", "16777215,65535,16777215", "10485760,0,0", "0,1,2", "3,2,1"}));
    const std::string out = dir.path("utf8.png");
    const ExporterRun read = runExporter({"--utf8", "--template", utf8Template, "--text", "第1話 はじまり", out});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(readBytes(out), stripOf("第1話 はじまり"));

    const ExporterRun warned = runExporter({"--template", utf8Template, "--text", "第1話 はじまり", out});
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_NE(warned.err.find("pelvoran-export: 警告: "), std::string::npos) << warned.err;
    EXPECT_NE(warned.err.find("--utf8"), std::string::npos) << warned.err;

    // A CP932 template with Japanese texts is no UTF-8: --utf8 refuses it.
    const std::string cp932Template = dir.path("cp932.pvd");
    writeBytes(cp932Template, lineFile({kProjectHeader, kDefaultSettings, cp932("山"), "30", "0", "0", "16777215", "0", "0", "3"}));
    const ExporterRun refused = runExporter({"--utf8", "--template", cp932Template, "--text", "x", out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(cp932Template), std::string::npos) << refused.err;
}

// Empty and blank lines make no strip but keep their numbers; CR LF, LF and a last line without
// an end; a bad line is reported with its number and the others are still written.
TEST_F(TextStrips, OneStripPerLineNamedByLineNumberPastABadLine)
{
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, "\xEF\xBB\xBF第1話\r\n\r\n \u3000\r\n😀と\r\nab\ncd");
    const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, lines + " の 4 行目: 文字「😀」は Shift-JIS (CP932) で表せません.\n");
    EXPECT_EQ(namesIn(outDir), (Names{"0001.png", "0005.png", "0006.png"}));
    EXPECT_EQ(readBytes(outDir + "/0001.png"), stripOf("第1話"));
    EXPECT_EQ(readBytes(outDir + "/0005.png"), stripOf("ab"));
    EXPECT_EQ(readBytes(outDir + "/0006.png"), stripOf("cd"));

    // Without a bad line, exit status 0.
    writeBytes(lines, "x\r\ny\r\n");
    const ExporterRun good = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir, "--format", "svg"});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_EQ(good.err, "");
    EXPECT_TRUE(std::filesystem::exists(outDir + "/0002.svg"));
}

TEST_F(TextStrips, NamesFromThePatternAreSafeAndACollisionIsReportedNotWrittenOver)
{
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, "第1話 はじまり\r\n../up\r\n.hidden\r\na\tb\r\n第1話 はじまり\r\n一二三四五六七八九十一二三四五六七八\r\n");
    const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir,
                                         "--name-pattern", "{text}", "--format", "png"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, lines + " の 5 行目: 1 行目と同じ名前 " + outDir + "/第1話 はじまり.png になるため書きません\n");
    EXPECT_EQ(namesIn(outDir), (Names{"_._up.png", "_hidden.png", "a_b.png", "一二三四五六七八九十一二三四五六.png",
                                      "第1話 はじまり.png"}));
    EXPECT_EQ(readBytes(outDir + "/第1話 はじまり.png"), stripOf("第1話 はじまり"));
    EXPECT_EQ(namesIn(dir.root()), (Names{"out", "single.png", "title.pvd", "titles.txt"}));

    const ExporterRun numbered = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir,
                                              "--name-pattern", "ep{n}-{text}/", "--format", "jpeg"});
    EXPECT_EQ(numbered.exitCode, 0) << numbered.err;
    EXPECT_TRUE(std::filesystem::exists(outDir + "/ep0005-第1話 はじまり_.jpeg"));
}

TEST_F(TextStrips, UsageErrorsExitWithTwoAndWriteNothing)
{
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, "x\r\n");
    const std::string out = dir.path("out.png");
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"--text", "x", out}, "--text と --text-file には --template が必要です"},
        {{"--template", templatePath, out}, "--template には --text か --text-file が必要です"},
        {{"--template", templatePath, "--text", "x", "--text-file", lines, "--batch", outDir}, "--text と --text-file は一緒に使えません"},
        {{"--template", templatePath, "--text-file", lines, out}, "--text-file には --batch が必要です"},
        {{"--template", templatePath, "--text", "x", "--batch", outDir}, "--batch は --text と一緒に使えません (行ごとの画像は --text-file で作ります)"},
        {{"--template", templatePath, "--text", "x"}, "出力ファイル (OUTPUT) か --save-project が必要です"},
        {{"--template", templatePath, "--text", "x", "--name-pattern", "{n}", out}, "--name-pattern は --text-file と一緒にだけ使えます"},
        {{"--template", templatePath, "--text-file", lines, "--batch", outDir, "--save-project", out},
         "--save-project は --batch と一緒に使えません"},
        {{"--template", templatePath, "--text-file", lines, "--batch", outDir, "--name-pattern", "a{N}"},
         "--name-pattern の {N} は使えません ({n} と {text} が使えます)"},
        {{"--template", templatePath, "--text-file", lines, "--batch", outDir, templatePath}, "--text-file の --batch には入力ファイル (INPUT) を付けません"},
        {{"--template", templatePath, "--text", "x", out, out}, "引数が多すぎます"},
        {{"--template", templatePath, "--text"}, "オプション --text には値が必要です"},
        {{"--template", templatePath, "--text-file", lines, "--batch", outDir, "--text-encoding", "latin1"},
         "--text-encoding の 'latin1' は使えません (utf-8, cp932 のいずれか)"},
        {{"--template", templatePath, "--text", "x", "--text-encoding", "cp932", out}, "--text-encoding は --text-file と一緒にだけ使えます"},
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_NE(run.err.find("pelvoran-export: " + c.reason + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(namesIn(outDir), Names{});
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A NUL byte is no end of the list: the line that holds it is reported by its number, and the
// lines after it are still made.
TEST_F(TextStrips, ALineHoldingANulIsReportedAndTheOthersGoOn)
{
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, std::string("A\nB\0C\nD\nE\n", 9));
    const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, lines + " の 2 行目: 行に NUL (0x00) のバイトがあります.\n");
    EXPECT_EQ(namesIn(outDir), (Names{"0001.png", "0003.png", "0004.png"}));
    EXPECT_EQ(readBytes(outDir + "/0004.png"), stripOf("E"));
}

// A list is UTF-8 unless --text-encoding says otherwise; a list that is not is refused once,
// with what it is not, and nothing is written.
TEST_F(TextStrips, TheEncodingOfAListIsSaidNotGuessed)
{
    const std::string lines = dir.path("titles.txt");
    const std::string cp932List = cp932("第1話\r\nｱ山\r\n\r\nab\r\n");
    writeBytes(lines, cp932List);
    const ExporterRun refused = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "ファイル " + lines + " は UTF-8 ではありません (Shift-JIS (CP932) のファイルは --text-encoding cp932 で読めます)\n");
    EXPECT_EQ(namesIn(outDir), Names{});

    const ExporterRun read = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir, "--text-encoding", "cp932"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(namesIn(outDir), (Names{"0001.png", "0002.png", "0004.png"}));
    EXPECT_EQ(readBytes(outDir + "/0001.png"), stripOf("第1話"));
    EXPECT_EQ(readBytes(outDir + "/0002.png"), stripOf("ｱ山"));
    std::filesystem::remove_all(outDir);
    std::filesystem::create_directories(outDir);

    // Bytes that CP932 does not map, and a lead byte with no trail at the end.
    for (const std::string& bad : {std::string("ab\r\n\x85\x40\r\n"), std::string("ab\r\n\x82")}) {
        writeBytes(lines, bad);
        const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir, "--text-encoding", "cp932"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "ファイル " + lines + " は Shift-JIS (CP932) として読めません.\n");
        EXPECT_EQ(namesIn(outDir), Names{});
    }

    const std::string out = dir.path("one.png");
    const ExporterRun text = runExporter({"--template", templatePath, "--text", cp932("第1話"), out});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "--text の文字列は UTF-8 ではありません.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Two outputs of one run never land on one file: a link in the batch folder from one line's
// name to another's, or the project saved over the image. The first is written, the second
// reported with both names.
TEST_F(TextStrips, TwoOutputsOnOneFileAreReportedAndTheFirstKept)
{
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, "A\nB\nC\n");
    ASSERT_EQ(::symlink("0001.png", (outDir + "/0002.png").c_str()), 0);
    const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, lines + " の 2 行目: " + outDir + "/0002.png は 1 行目の " + outDir + "/0001.png と同じファイルになるため書きません\n");
    EXPECT_EQ(readBytes(outDir + "/0001.png"), stripOf("A"));
    EXPECT_EQ(readBytes(outDir + "/0003.png"), stripOf("C"));
    EXPECT_TRUE(std::filesystem::is_symlink(outDir + "/0002.png"));

    const std::string same = dir.path("same.png");
    const ExporterRun saved = runExporter({"--template", templatePath, "--text", "AB", "--save-project", same, same});
    EXPECT_EQ(saved.exitCode, 1);
    EXPECT_EQ(saved.err, "--save-project の " + same + " は画像 " + same + " と同じファイルになるため書きません\n");
    EXPECT_EQ(readBytes(same), stripOf("AB"));
    const std::string link = dir.path("link.pvd");
    ASSERT_EQ(::symlink(same.c_str(), link.c_str()), 0);
    const ExporterRun linked = runExporter({"--template", templatePath, "--text", "CD", "--save-project", link, same});
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_EQ(linked.err, "--save-project の " + link + " は画像 " + same + " と同じファイルになるため書きません\n");
    EXPECT_EQ(readBytes(same), stripOf("CD"));
}

// Planning a list holds no plan per line: a list of two million one-character lines is read
// within ten times its size beyond a one-line list. Measured as the child's peak resident
// size, not as time.
TEST_F(TextStrips, AListOfMillionsOfLinesIsPlannedInProportionToItsSize)
{
    if (childIsSanitized())
        GTEST_SKIP() << "a sanitizer's shadow memory is no measure of the program's";
    const std::string small = dir.path("small.txt");
    writeBytes(small, "a\n");
    const ExporterRun baseline = runExporter({"--template", templatePath, "--text-file", small, "--batch", outDir});
    ASSERT_EQ(baseline.exitCode, 0) << baseline.err;

    // Blanks make no strip, so that only the first and the last line are drawn.
    std::string list = "a\n";
    for (int i = 0; i < 2'000'000; ++i)
        list += " \n";
    list += "b\n";
    const std::string lines = dir.path("titles.txt");
    writeBytes(lines, list);
    const long fileKilobytes = static_cast<long>(list.size() >> 10);
    const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(namesIn(outDir), (Names{"0001.png", "2000002.png"}));
    constexpr long kFewMegabytes = 8 << 10;
    EXPECT_LE(run.peakResidentKilobytes, baseline.peakResidentKilobytes + 10 * fileKilobytes + kFewMegabytes)
        << "file: " << fileKilobytes << " kB, one line: " << baseline.peakResidentKilobytes << " kB";
}

} // namespace

namespace {

// A list that is empty, a named pipe that its writer closes empty or a folder: nothing to
// write, or the cannot-open error, never a wait beyond the writer's.
TEST_F(TextStrips, AListThatIsEmptyAPipeOrAFolder)
{
    const std::string lines = dir.path("titles.txt");
    struct Case {
        const char* name;
        std::function<void()> make;
        int exitCode;
    };
    const Case cases[] = {
        {"empty", [&] { writeBytes(lines, ""); }, 0},
        {"a byte-order mark alone", [&] { writeBytes(lines, "\xEF\xBB\xBF"); }, 0},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lines.c_str(), 0600), 0); }, 0},
        {"a folder", [&] { ASSERT_TRUE(std::filesystem::create_directory(lines)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(lines);
        c.make();
        ExporterLimits guard; // not a speed limit: a hang fails the test instead of the run
        guard.seconds = 60;
        struct stat st {};
        const bool fifo = ::stat(lines.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
        std::thread writer([&] {
            if (fifo)
                writeWhenReaderComes(lines, "", guard.seconds);
        });
        const ExporterRun run = runExporter({"--template", templatePath, "--text-file", lines, "--batch", outDir}, guard);
        writer.join();
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.empty(), c.exitCode == 0) << run.err;
        EXPECT_EQ(countLines(run.err), c.exitCode == 0 ? 0u : 1u) << run.err;
        EXPECT_EQ(namesIn(outDir), Names{});
    }
}

} // namespace
