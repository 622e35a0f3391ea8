// A file written while its strip is drawn, in bands on several threads (PNG rows filtered on
// the drawing's threads, BMP rows put in their places), holds the bytes of the same file
// written after the render.
#include "scratch_folder.h"
#include "tile_builder.h"

#include "commands/export_image.h"
#include "commands/streamed_export.h"
#include "document/cp932.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelvoran;
using namespace pelvoran::test;

// Each strip is written twice in one format: `after` renders with no band options or reader set
// and is then handed to writeImageFile, while `r` gets both before render, so its file comes out
// of the drawing itself.
TEST(StreamedExport, WrittenWhileDrawnGivesTheBytesOfTheFileWrittenAfter)
{
    const std::string texts[] = {"A", "gjpq", cp932("山"), cp932("花鳥"), ""};
    // One thread, four threads with one-row bands, three threads with 40-column bands, and the
    // defaults; the bytes must not depend on the choice.
    const BandOptions options[] = {{.threads = 1}, {.threads = 4, .bandRows = 1}, {.threads = 3, .bandColumns = 40}, {}};
    ScratchFolder dir;
    int compared = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // mt19937 yields the same sequence everywhere, so the seed in a failing trace rebuilds the
        // same tiles.
        std::mt19937 rng(seed);
        // This gives 1 to 12 tiles, so a strip is never empty, though a tile's text may be.
        std::vector<Tile> tiles(1 + rng() % 12);
        for (Tile& t : tiles) {
            t.text = texts[rng() % std::size(texts)];
            t.height = std::to_string(10 + rng() % 40);
            t.shape = std::to_string(rng() % 4);
            t.vAlign = std::to_string(1 + rng() % 3);
            t.fillColor = std::to_string(rng() & 0xFFFFFF);
        }
        const TileDocument document = documentOf(tiles);
        for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
            for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Bmp, ImageFormat::Jpeg}) {
                ASSERT_TRUE(StreamedExport::streams(format));
                NoPreview none;
                StripRenderer after;
                after.render(document, {}, TileFont::startUp(), mode, none);
                const std::string expectedPath = dir.path("after");
                writeImageFile(after, expectedPath, format);
                const std::string expected = readBytes(expectedPath);
                for (const BandOptions& o : options) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + ", k " + std::to_string(supersamplingFactor(mode))
                                 + ", format " + std::to_string(static_cast<int>(format)) + ", threads "
                                 + std::to_string(o.threads));
                    const std::string path = dir.path("streamed");
                    StreamedExport streamed(path, format);
                    StripRenderer r;
                    r.setBandOptions(o);
                    r.setResultReader(&streamed);
                    r.render(document, {}, TileFont::startUp(), mode, none);
                    // Each run uses the same name, so a run that wrote nothing could leave the
                    // previous run's matching bytes to be compared. The file is read while
                    // streamed is still alive, so it must be complete once render returns.
                    ASSERT_TRUE(streamed.wrote());
                    EXPECT_EQ(readBytes(path), expected);
                    ++compared;
                }
            }
        }
    }
    // 216 comparisons in all; loops that ran short cannot pass.
    EXPECT_EQ(compared, 6 * 3 * 3 * 4);
}
