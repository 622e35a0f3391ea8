// pelvoran-export's warnings: a strip without pixels is written as the window writes it, a file
// of 0 bytes, with a warning on standard error and exit status 0.
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pelvoran::test;

namespace {

// Header and settings followed by eight empty lists: a valid project with no tiles, hence a strip
// without pixels.
const std::string kNoTiles = lineFile({kProjectHeader, kDefaultSettings, "", "", "", "", "", "", "", ""});

} // namespace

TEST(ExportWarnings, AStripWithoutPixelsIsWrittenEmptyWithAWarning)
{
    ScratchFolder dir;
    const std::string input = dir.path("empty.pvd");
    writeBytes(input, kNoTiles);
    // Only pixel formats are listed; SVG is not empty in this case and has its own test below.
    for (const char* name : {"out.bmp", "out.png", "out.jpg"}) {
        const std::string output = dir.path(name);
        const ExporterRun run = runExporter({input, output});
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.err, "pelvoran-export: 警告: 画像に画素がないため、" + output + " は 0 バイトのファイルになります\n")
            << name;
        // stat shows that the file exists and has size 0, which reading its bytes alone might not
        // tell from a missing file.
        struct stat written {};
        ASSERT_EQ(stat(output.c_str(), &written), 0) << name;
        EXPECT_EQ(written.st_size, 0) << name;
    }
}

TEST(ExportWarnings, AUtf8FileIsWarnedOfAndReadAsUtf8WithTheOption)
{
    ScratchFolder dir;
    const std::string utf8 = dir.path("utf8.pvd");
    // The three bytes are 山 in UTF-8, the same character as the two CP932 bytes below, so the two
    // files differ only in encoding.
    writeBytes(utf8, uniformProject(1, Tile{"\xE5\xB1\xB1"}));
    const std::string cp932File = dir.path("cp932.pvd");
    writeBytes(cp932File, uniformProject(1, Tile{"\x8E\x52"}));  // 山 in CP932

    // The warning does not change the reading: the bytes are still taken as CP932 and the export
    // succeeds with the wrong text.
    const ExporterRun asCp932 = runExporter({utf8, dir.path("as-cp932.svg")});
    EXPECT_EQ(asCp932.exitCode, 0);
    EXPECT_EQ(asCp932.err, "pelvoran-export: 警告: " + utf8
                               + " は UTF-8 で書かれているようですが、Shift-JIS (CP932) として読みます (UTF-8 として読むには --utf8)\n");
    const ExporterRun asUtf8 = runExporter({"--utf8", utf8, dir.path("as-utf8.svg")});
    EXPECT_EQ(asUtf8.exitCode, 0);
    EXPECT_EQ(asUtf8.err, "");
    const ExporterRun reference = runExporter({cp932File, dir.path("reference.svg")});
    EXPECT_EQ(reference.err, "");
    // Read with the option, the UTF-8 file must give exactly the picture of its CP932 twin. The
    // next check shows that the comparison can fail, since the misread text gives a different SVG.
    EXPECT_EQ(readBytes(dir.path("as-utf8.svg")), readBytes(dir.path("reference.svg")));
    EXPECT_NE(readBytes(dir.path("as-cp932.svg")), readBytes(dir.path("reference.svg")));
}

TEST(ExportWarnings, SvgAndAStripWithPixelsAreWrittenWithoutAWord)
{
    ScratchFolder dir;
    const std::string empty = dir.path("empty.pvd");
    writeBytes(empty, kNoTiles);
    const std::string oneTile = dir.path("one.pvd");
    writeBytes(oneTile, uniformProject(1, Tile{"A"}));
    // The two sides of the rule: no tiles but a format that has markup even without pixels, and a
    // pixel format with one tile to draw. Neither may warn, and neither file may be empty.
    for (const auto& [input, output] : {std::pair{empty, dir.path("out.svg")}, std::pair{oneTile, dir.path("out.png")}}) {
        const ExporterRun run = runExporter({input, output});
        EXPECT_EQ(run.exitCode, 0) << output;
        EXPECT_EQ(run.err, "") << output;
        EXPECT_FALSE(readBytes(output).empty()) << output;
    }
}
