// pelvoran-export --transparent run as a process, read back with libpng: the PNG laid over the
// background colour is the ordinary export within 1 per channel in every anti-aliasing mode; the
// background is clear, tiles are opaque inside (one filled with the background colour too), and
// anti-aliased edges are partly clear. BMP and JPEG refuse the option; SVG is unchanged.
#include "exporter_runner.h"
#include "image_decoders.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace pelvoran::test;

namespace {

// A margin of 1. Tile 0, the tallest, is an ellipse filled with the background colour around an
// ideographic space (no ink); a circle whose wide text reaches over the background; an inverted
// rounded rectangle; a short tile at the top last, so that the strip's bottom-right corner is
// background.
const std::string kStrip = lineFile({kProjectHeader, "SE1.00,1,3,25,100,10508840", "\x81\x40,WWW,C,D", "40,26,24,12", "0,0,-1,0",
                                     "0,255,65280,16711680", "10508840,65535,16777215,16777215",
                                     "255,0,8421504,0", "3,2,1,0", "1,2,3,1"});

// Black on white, where rounding the coverage down would show most: circles and ellipses of
// many sizes, edge on edge.
const std::string kBlackOnWhite = lineFile({kProjectHeader, "SE1.00,3,1,25,100,16777215", "o,O,0,@,a,W", "9,15,21,27,33,40",
                                            "0,-1,0,-1,0,0", "0,16777215,0,16777215,0,0",
                                            "16777215,0,16777215,0,16777215,16777215", "0,0,0,0,0,0", "2,3,2,3,1,2",
                                            "1,2,3,1,2,3"});

struct Case {
    const char* mode;
    const std::string* project;
    int background[3];
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.mode << (c.project == &kStrip ? " colours" : " black on white"); }

class TransparentExport : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { writeBytes(project, *GetParam().project); }
    DecodedImage exported(const std::vector<std::string>& options, const std::string& name)
    {
        std::vector<std::string> args = options;
        args.insert(args.end(), {project, dir.path(name)});
        const ExporterRun run = runExporter(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return decodePng(readBytes(dir.path(name)));
    }

    ScratchFolder dir;
    const std::string project = dir.path("strip.pvd");
};

TEST_P(TransparentExport, OverTheBackgroundIsTheOrdinaryExportWithin1)
{
    const DecodedImage ordinary = exported({"--antialias", GetParam().mode}, "ordinary.png");
    const DecodedImage clear = exported({"--antialias", GetParam().mode, "--transparent"}, "clear.png");
    const int* background = GetParam().background;
    ASSERT_TRUE(ordinary.ok()) << ordinary.problem;
    ASSERT_TRUE(clear.ok()) << clear.problem;
    EXPECT_EQ(ordinary.pngColorType, 2);
    EXPECT_EQ(clear.pngColorType, 6);
    EXPECT_EQ(clear.pngBitDepth, 8);
    ASSERT_EQ(clear.width, ordinary.width);
    ASSERT_EQ(clear.height, ordinary.height);
    ASSERT_GT(clear.height, 20);

    int partial = 0, worst = 0;
    for (int y = 0; y < clear.height; ++y) {
        for (int x = 0; x < clear.width; ++x) {
            const std::uint32_t p = clear.at(x, y);
            const int alpha = static_cast<int>(p >> 24);
            partial += alpha > 0 && alpha < 255;
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int colour = static_cast<int>((p >> shift) & 0xFF);
                const int over = (colour * alpha + background[c] * (255 - alpha) + 127) / 255;
                const int expected = static_cast<int>((ordinary.at(x, y) >> shift) & 0xFF);
                worst = std::max(worst, std::abs(over - expected));
            }
        }
    }
    EXPECT_LE(worst, 1);
    // Glyph edges over the background are partly covered in every mode, and shape edges too
    // when supersampled.
    EXPECT_GT(partial, 0);
    if (GetParam().project != &kStrip)
        return;

    // Clear where nothing is drawn: below the short last tile.
    EXPECT_EQ(clear.at(clear.width - 2, clear.height - 1), 0u);
    // Opaque inside a tile, also one in the background colour: inside tile 0's frame.
    EXPECT_EQ(clear.at(4, clear.height / 2), 0xFF285AA0u);
    EXPECT_EQ(ordinary.at(4, clear.height / 2), 0xFF285AA0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, TransparentExport,
                         testing::Values(Case{"none", &kStrip, {40, 90, 160}}, Case{"2x2", &kStrip, {40, 90, 160}},
                                         Case{"4x4", &kStrip, {40, 90, 160}}, Case{"none", &kBlackOnWhite, {255, 255, 255}},
                                         Case{"2x2", &kBlackOnWhite, {255, 255, 255}},
                                         Case{"4x4", &kBlackOnWhite, {255, 255, 255}}));

TEST(TransparentOption, BmpAndJpegRefuseItAndWriteNothing)
{
    ScratchFolder dir;
    writeBytes(dir.path("strip.pvd"), kStrip);
    for (const auto& [output, name] : {std::pair{"out.bmp", "BMP"}, {"out.jpg", "JPEG"}}) {
        const ExporterRun run = runExporter({"--transparent", dir.path("strip.pvd"), dir.path(output)});
        EXPECT_EQ(run.exitCode, 2) << output;
        EXPECT_TRUE(run.err.starts_with(std::string("pelvoran-export: ") + name + " は背景を透明にできません (透明にできるのは PNG です)\n"))
            << run.err;
    }
    const ExporterRun batch = runExporter({"--transparent", "--format", "jpeg", "--batch", dir.root(), dir.path("strip.pvd")});
    EXPECT_EQ(batch.exitCode, 2);
    EXPECT_EQ(dir.names(), (Names{"strip.pvd"}));
}

TEST(TransparentOption, IsAnOptionOfTheCommandLinesTable)
{
    ScratchFolder dir;
    writeBytes(dir.path("strip.pvd"), kStrip);
    // Abbreviated as GNU's conventions allow; no value taken.
    ExporterRun run = runExporter({"--transp", dir.path("strip.pvd"), dir.path("a.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(decodePng(readBytes(dir.path("a.png"))).pngColorType, 6);
    run = runExporter({"--transparent=yes", dir.path("strip.pvd"), dir.path("b.png")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "pelvoran-export: オプション --transparent は値を取りません\n詳しくは pelvoran-export --help を見てください\n");
    // A strip saved as a project alone writes no image, so no image type refuses it.
    run = runExporter({"--transparent", "--template", dir.path("strip.pvd"), "--text", "あ", "--save-project", dir.path("s.pvd")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(readBytes(dir.path("s.pvd")).starts_with("Pelvoran SE\r\n"));
}

TEST(TransparentOption, SvgIsWrittenAsEver)
{
    ScratchFolder dir;
    writeBytes(dir.path("strip.pvd"), kStrip);
    EXPECT_EQ(runExporter({dir.path("strip.pvd"), dir.path("plain.svg")}).exitCode, 0);
    EXPECT_EQ(runExporter({"--transparent", dir.path("strip.pvd"), dir.path("clear.svg")}).exitCode, 0);
    EXPECT_FALSE(readBytes(dir.path("plain.svg")).empty());
    EXPECT_EQ(readBytes(dir.path("clear.svg")), readBytes(dir.path("plain.svg")));
}

TEST(TransparentOption, AStripFromATemplateAndAStripWithoutTilesToo)
{
    ScratchFolder dir;
    // 夜空's tiles are filled with its background colour: they stay opaque.
    const ExporterRun run = runExporter({"--template", "夜空", "--text", "星", "--transparent", "--antialias", "2x2", dir.path("star.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DecodedImage star = decodePng(readBytes(dir.path("star.png")));
    ASSERT_TRUE(star.ok()) << star.problem;
    EXPECT_EQ(star.pngColorType, 6);
    EXPECT_EQ(star.at(0, 0) >> 24, 0u); // outside the circle
    EXPECT_EQ(star.at(star.width / 2, star.height - 3) >> 24, 255u);

    // No tiles: no pixels, an empty file with the warning, as without the option.
    writeBytes(dir.path("empty.pvd"), lineFile({kProjectHeader, kDefaultSettings, "", "", "", "", "", "", "", ""}));
    const ExporterRun empty = runExporter({"--transparent", dir.path("empty.pvd"), dir.path("empty.png")});
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(readBytes(dir.path("empty.png")), "");
    EXPECT_NE(empty.err, "");
}

} // namespace
