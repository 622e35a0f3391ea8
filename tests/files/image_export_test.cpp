#include "document/system_error.h"
#include "commands/export_image.h"
#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <sys/stat.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Counts the renders that reach the preview.
class CountingPreview final : public PreviewSteps {
public:
    int copies = 0;
    void showBusyIndicator() override {}
    void hideBusyIndicator() override {}
    void paintBackgroundAndLabel() override {}
    void copyResult(const DrawingSurface&, const PixelRect&) override { ++copies; }
    void paintPreview() override {}
};

const ImageFormat kFormats[] = {ImageFormat::Bmp, ImageFormat::Png, ImageFormat::Jpeg, ImageFormat::Svg};
const char* const kExtensions[] = {"", "bmp", "png", "jpg", "svg"};

std::string nameFor(ImageFormat format) { return std::string("strip.") + kExtensions[static_cast<int>(format)]; }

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
    ws.RefreshPict(preview);
    return ws;
}

std::vector<Pixel> libpngPixels(const std::string& png, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<Pixel> pixels(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        ADD_FAILURE() << image.message;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(ImageExport, PngReadBackEqualsTheResultBitmap)
{
    for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
        Workspace ws = renderedStrip(mode);
        const RasterSurface expected = ws.renderer.ResultBitmap();
        ScratchDir dir;
        NoPreview preview;
        exportImage(ws, dir.path("strip.png"), ImageFormat::Png, preview);
        int width = 0, height = 0;
        const auto pixels = libpngPixels(readBytes(dir.path("strip.png")), width, height);
        ASSERT_EQ(width, expected.width());
        ASSERT_EQ(height, expected.height());
        ASSERT_GT(width * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * width + x)], expected.scanLine(y)[x]) << x << "," << y;
    }
}

TEST(ImageExport, BmpReadBackEqualsTheResultBitmap)
{
    Workspace ws = renderedStrip();
    const RasterSurface& result = ws.renderer.ResultBitmap();
    const QImage expected = QImage(reinterpret_cast<const uchar*>(result.pixels()), result.width(), result.height(),
                                   result.width() * 4, QImage::Format_RGB32)
                                .copy();
    ScratchDir dir;
    NoPreview preview;
    exportImage(ws, dir.path("strip.bmp"), ImageFormat::Bmp, preview);
    const QImage read(QString::fromStdString(dir.path("strip.bmp")), "BMP");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), expected);
}

TEST(ImageExport, ExportingTwiceGivesIdenticalFilesInEveryFormat)
{
    Workspace ws = renderedStrip(AntialiasMode::Samples2x2);
    ScratchDir dir;
    NoPreview preview;
    for (const ImageFormat format : kFormats) {
        exportImage(ws, dir.path("first"), format, preview);
        exportImage(ws, dir.path("second"), format, preview);
        const std::string first = readBytes(dir.path("first"));
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, readBytes(dir.path("second"))) << static_cast<int>(format);
    }
}

// The format follows the choice alone, whatever the name's extension says.
TEST(ImageExport, TheFormatIsTheChosenOneWhateverTheExtension)
{
    Workspace ws = renderedStrip();
    ScratchDir dir;
    NoPreview preview;
    const std::string path = dir.path("strip.bmp");
    exportImage(ws, path, ImageFormat::Png, preview);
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
    ScratchDir dir;
    NoPreview preview;
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png, ImageFormat::Jpeg}) {
        Workspace fresh;
        exportImage(fresh, dir.path(nameFor(format)), format, preview);
        EXPECT_EQ(readBytes(dir.path(nameFor(format))), "") << static_cast<int>(format);
    }
    exportImage(ws, dir.path("strip.svg"), ImageFormat::Svg, preview);
    EXPECT_EQ(readBytes(dir.path("strip.svg")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"0\" height=\"0\">\r\n</svg>\r\n");
}

TEST(ImageExport, AStripWithoutTilesGivesEmptyRasterFiles)
{
    Workspace ws;
    NoPreview preview;
    ws.RefreshPict(preview);
    ScratchDir dir;
    for (const ImageFormat format : {ImageFormat::Bmp, ImageFormat::Png, ImageFormat::Jpeg}) {
        exportImage(ws, dir.path(nameFor(format)), format, preview);
        EXPECT_EQ(readBytes(dir.path(nameFor(format))), "") << static_cast<int>(format);
    }
}

TEST(ImageExport, RendersAgainOnlyAfterASuccessAndNeverTouchesModified)
{
    ScratchDir dir;
    for (const ImageFormat format : kFormats) {
        for (const bool modified : {false, true}) {
            Workspace ws = renderedStrip();
            ws.Modified = modified;
            CountingPreview preview;
            exportImage(ws, dir.path(nameFor(format)), format, preview);
            EXPECT_EQ(preview.copies, 1);
            EXPECT_EQ(ws.Modified, modified);

            const std::string missing = dir.path("missing/" + nameFor(format));
            try {
                exportImage(ws, missing, format, preview);
                ADD_FAILURE() << "no error";
            } catch (const SystemError& e) {
                EXPECT_EQ(std::string(e.what()), "ファイル " + missing + " を作成できません");
            }
            EXPECT_EQ(preview.copies, 1) << "no render after a failed export";
            EXPECT_EQ(ws.Modified, modified);
        }
    }
}

// The export writes what the last render left, not the document as it is now.
TEST(ImageExport, WritesTheLastRenderNotTheCurrentDocument)
{
    Workspace ws = renderedStrip();
    ScratchDir dir;
    NoPreview preview;
    exportImage(ws, dir.path("before.png"), ImageFormat::Png, preview);
    ws.settings.BackgroundColor = 255;
    exportImage(ws, dir.path("stale.png"), ImageFormat::Png, preview);
    EXPECT_EQ(readBytes(dir.path("before.png")), readBytes(dir.path("stale.png")));
    exportImage(ws, dir.path("after.png"), ImageFormat::Png, preview);
    EXPECT_NE(readBytes(dir.path("before.png")), readBytes(dir.path("after.png")));
}

TEST(ImageExport, AFailedWriteLeavesThePreviousFileInEveryFormat)
{
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
    Workspace ws = renderedStrip();
    NoPreview preview;
    for (const ImageFormat format : kFormats) {
        const std::string target = dir.path("folder");
        try {
            exportImage(ws, target, format, preview);
            ADD_FAILURE() << "no error";
        } catch (const SystemError& e) {
            EXPECT_EQ(std::string(e.what()), "ファイル " + target + " を作成できません");
        }
    }
    EXPECT_EQ(dir.entries(), QStringList{"folder"});
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path("folder"))).isEmpty());
}

} // namespace
