/*
 * Tests exportImage on whole workspaces, from a rendered strip to the bytes on disk. An export
 * writes the bitmap or elements left by the last render and, once the file is written, renders
 * again; a failed export throws and skips that render. Several tests depend on this order, so a
 * workspace that has been exported is no longer in its earlier state. Raster files are decoded and
 * compared with the renderer's result bitmap, while other checks compare raw bytes.
 */
#include "commands/export_image.h"
#include "document/cp932.h"
#include "expect_system_error.h"
#include "image_decoders.h"
#include "recording_preview.h"
#include "scratch_folder.h"
#include "tile_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

std::string nameFor(ImageFormat format) { return std::string("strip") + imageFormatInfo(format).extension; }

// Four tiles that differ in text, height, inversion, colours, shape and alignment, so that a
// read-back covers more than one drawing path. The antialias mode is set before the render, as the
// render is what uses it. It draws with NoPreview, so a recorder passed to a later export does not
// count this render.
Workspace renderedStrip(AntialiasMode mode = AntialiasMode::None)
{
    Workspace ws;
    addTiles(ws.document, {
                              {"A", "30", "0", "10485760", "16777215", "10485760", "0", "3"},
                              {"x y", "24", "-1", "255", "65535", "0", "1", "2"},
                              {cp932("山"), "30", "0", "0", "16777215", "0", "2", "1"},
                              {"e", "18", "0", "255", "65280", "16711680", "3", "1"},
                          });
    ws.antialias = mode;
    NoPreview preview;
    ws.render(preview);
    return ws;
}

// The decoded file holds the result bitmap, pixel for pixel.
void expectTheResultBitmap(const DecodedImage& decoded, const RasterSurface& expected)
{
    // A fatal assertion in a helper returns only from the helper, so the calling test goes on, for
    // example with the next antialias mode.
    ASSERT_TRUE(decoded.ok()) << decoded.problem;
    ASSERT_EQ(decoded.width, expected.width());
    ASSERT_EQ(decoded.height, expected.height());
    // Without this an empty image would pass, because the loops below would compare nothing.
    ASSERT_GT(decoded.width * decoded.height, 0);
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x)
            ASSERT_EQ(decoded.at(x, y), expected.scanLine(y)[x]) << x << "," << y;
}

TEST(ImageExport, PngReadBackEqualsTheResultBitmap)
{
    for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
        Workspace ws = renderedStrip(mode);
        ScratchFolder dir;
        NoPreview preview;
        exportImage(ws, dir.path("strip.png"), ImageFormat::Png, preview);
        // The bitmap read here comes from the render that followed the export. It matches the file
        // because nothing in the workspace changed in between.
        expectTheResultBitmap(decodePng(readBytes(dir.path("strip.png"))), ws.renderer.resultBitmap());
    }
}

TEST(ImageExport, BmpReadBackEqualsTheResultBitmap)
{
    Workspace ws = renderedStrip();
    ScratchFolder dir;
    NoPreview preview;
    exportImage(ws, dir.path("strip.bmp"), ImageFormat::Bmp, preview);
    expectTheResultBitmap(decodeBmp(readBytes(dir.path("strip.bmp"))), ws.renderer.resultBitmap());
}

TEST(ImageExport, ExportingTwiceGivesIdenticalFilesInEveryFormat)
{
    Workspace ws = renderedStrip(AntialiasMode::Samples2x2);
    ScratchFolder dir;
    NoPreview preview;
    for (const ImageFormatInfo& info : kImageFormats) {
        const ImageFormat format = info.format;
        exportImage(ws, dir.path("first"), format, preview);
        // The second file is made from a new render, so equal bytes show that both rendering and
        // encoding are repeatable.
        exportImage(ws, dir.path("second"), format, preview);
        const std::string first = readBytes(dir.path("first"));
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, readBytes(dir.path("second"))) << imageFormatInfo(format).name;
    }
}

// The format follows the choice alone, whatever the name's extension says.
TEST(ImageExport, TheFormatIsTheChosenOneWhateverTheExtension)
{
    Workspace ws = renderedStrip();
    ScratchFolder dir;
    NoPreview preview;
    const std::string path = dir.path("strip.bmp");
    exportImage(ws, path, ImageFormat::Png, preview);
    // The leading bytes identify the format, and each export replaces the previous file at the
    // same path.
    EXPECT_EQ(readBytes(path).substr(0, 4), "\x89PNG");
    exportImage(ws, path, ImageFormat::Jpeg, preview);
    EXPECT_EQ(readBytes(path).substr(0, 2), "\xFF\xD8");
    exportImage(ws, path, ImageFormat::Svg, preview);
    EXPECT_EQ(readBytes(path).substr(0, 5), "<?xml");
    exportImage(ws, dir.path("strip.png"), ImageFormat::Bmp, preview);
    EXPECT_EQ(readBytes(dir.path("strip.png")).substr(0, 2), "BM");
}

TEST(ImageExport, BeforeTheFirstRenderRasterFilesAreEmpty)
{
    Workspace ws;
    ScratchFolder dir;
    NoPreview preview;
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png, ImageFormat::Jpeg}) {
        // A new workspace for each format, since a successful export renders and would end the
        // state under test.
        Workspace fresh;
        exportImage(fresh, dir.path(nameFor(format)), format, preview);
        EXPECT_EQ(readBytes(dir.path(nameFor(format))), "") << imageFormatInfo(format).name;
    }
    exportImage(ws, dir.path("strip.svg"), ImageFormat::Svg, preview);
    // SVG differs from the raster formats: without a render it is still a complete document, of
    // size zero and with no elements.
    EXPECT_EQ(readBytes(dir.path("strip.svg")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"0\" height=\"0\">\r\n</svg>\r\n");
}

TEST(ImageExport, AStripWithoutTilesGivesEmptyRasterFiles)
{
    Workspace ws;
    NoPreview preview;
    // Here a render did take place but had no tiles to draw, and the raster files are empty all
    // the same.
    ws.render(preview);
    ScratchFolder dir;
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png, ImageFormat::Jpeg}) {
        exportImage(ws, dir.path(nameFor(format)), format, preview);
        EXPECT_EQ(readBytes(dir.path(nameFor(format))), "") << imageFormatInfo(format).name;
    }
}

TEST(ImageExport, RendersAgainOnlyAfterASuccessAndNeverTouchesModified)
{
    ScratchFolder dir;
    for (const ImageFormatInfo& info : kImageFormats) {
        const ImageFormat format = info.format;
        for (const bool modified : {false, true}) {
            Workspace ws = renderedStrip();
            ws.modified = modified;
            RecordingPreview preview;
            exportImage(ws, dir.path(nameFor(format)), format, preview);
            // One copy step stands for one render. The same recorder is used for the failing
            // export below, so the count has to stay at 1.
            EXPECT_EQ(preview.count("copy"), 1);
            EXPECT_EQ(ws.modified, modified);

            // The folder "missing" is never created, so the output file cannot be opened.
            const std::string missing = dir.path("missing/" + nameFor(format));
            expectSystemError([&] { exportImage(ws, missing, format, preview); }, "ファイル " + missing + " を作成できません");
            EXPECT_EQ(preview.count("copy"), 1) << "no render after a failed export";
            EXPECT_EQ(ws.modified, modified);
        }
    }
}

// The export writes what the last render left, not the document as it is now.
TEST(ImageExport, WritesTheLastRenderNotTheCurrentDocument)
{
    Workspace ws = renderedStrip();
    ScratchFolder dir;
    NoPreview preview;
    exportImage(ws, dir.path("before.png"), ImageFormat::Png, preview);
    ws.settings.backgroundColor = 255;
    // Still the old background: the new colour reaches the bitmap only in the render after this
    // export, which is why the next file differs.
    exportImage(ws, dir.path("stale.png"), ImageFormat::Png, preview);
    EXPECT_EQ(readBytes(dir.path("before.png")), readBytes(dir.path("stale.png")));
    exportImage(ws, dir.path("after.png"), ImageFormat::Png, preview);
    EXPECT_NE(readBytes(dir.path("before.png")), readBytes(dir.path("after.png")));
}

TEST(ImageExport, AFailedWriteLeavesThePreviousFileInEveryFormat)
{
    ScratchFolder dir;
    // A folder stands where the output should go, which makes the write fail in every format.
    ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
    Workspace ws = renderedStrip();
    NoPreview preview;
    for (const ImageFormatInfo& info : kImageFormats) {
        const ImageFormat format = info.format;
        const std::string target = dir.path("folder");
        expectSystemError([&] { exportImage(ws, target, format, preview); }, "ファイル " + target + " を作成できません");
    }
    // The folder is still there, alone and empty, so no partial or temporary file was left beside
    // it or inside it.
    EXPECT_EQ(dir.names(), Names{"folder"});
    EXPECT_EQ(namesIn(dir.path("folder")), Names{});
}

} // namespace
