// The strip drawn and reduced in bands, on one thread or several, against its work image drawn
// whole on one surface and reduced at once: the same bytes for random documents in every mode.
#include "strip_probe.h"
#include "expect_system_error.h"
#include "tile_builder.h"

#include "document/cp932.h"
#include "document/system_error.h"
#include "render/band_renderer.h"
#include "render/strip_renderer.h"
#include "render/worker_threads.h"
#include "render/supersampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <sched.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

struct RandomStrip {
    TileDocument document;
    DocumentSettings settings;
};

// Up to 7 tiles of every shape, position and invert value (valid or not), frame widths from
// negative to wide, heights from negative to tall, texts empty, Latin, Japanese or mixed.
RandomStrip randomStrip(unsigned seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](const auto& values) { return values[rng() % std::size(values)]; };
    const std::string texts[] = {"", "A", "gjpq", "Wi!", cp932("山"), cp932("花鳥風月"), cp932("あA漢"), "&<>"};
    const char* const heights[] = {"-12", "0", "7", "18", "30", "45", "x"};
    const char* const shapes[] = {"0", "1", "2", "3", "7", "x"};
    const char* const positions[] = {"1", "2", "3", "0", "x"};
    const char* const inverts[] = {"0", "0", "1", ""};
    const char* const frameWidths[] = {"-3", "-1", "0", "1", "2", "3", "5", "8"};
    const char* const margins[] = {"0", "3", "6", "11", "-2"};
    const char* const scales[] = {"50", "100", "130", "200"};
    const char* const corners[] = {"0", "25", "60", "150"};
    const auto colour = [&rng] { return std::to_string(rng() & 0xFFFFFF); };
    const char* const frames[] = {"255", "0255", "10485760"};

    RandomStrip s;
    s.settings.frameWidthText = pick(frameWidths);
    s.settings.marginText = pick(margins);
    s.settings.scalePercentText = pick(scales);
    s.settings.cornerPercentText = pick(corners);
    s.settings.backgroundColor = static_cast<ColorValue>(rng() & 0xFFFFFF);
    std::vector<Tile> tiles(rng() % 8);
    for (Tile& t : tiles) {
        t.text = pick(texts);
        t.height = pick(heights);
        if (t.height == "x")
            t.height = std::to_string(rng() % 60);
        t.shape = pick(shapes);
        t.vAlign = pick(positions);
        t.invert = pick(inverts);
        t.textColor = colour();
        t.fillColor = colour();
        // Frames often equal, so that neighbours share their lines.
        t.frameColor = rng() % 2 ? std::string(pick(frames)) : colour();
    }
    s.document = documentOf(tiles);
    return s;
}

void render(StripRenderer& r, const RandomStrip& s, AntialiasMode mode, const BandOptions& options)
{
    NoPreview none;
    r.setBandOptions(options);
    r.render(s.document, s.settings, TileFont::startUp(), mode, none);
}

} // namespace

TEST(BandRender, BandsOnAnyNumberOfThreadsGiveTheWholeWorkImagesBytes)
{
    const unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597};
    const BandOptions options[] = {
        {.threads = 1, .bandRows = 1},  // one block row a band
        {.threads = 8, .bandRows = 1},
        {.threads = 8, .bandRows = 7},  // rounded up to a multiple of k
        {.threads = 1, .bandRows = 0},  // the render's own band height
        {.threads = 8, .bandRows = 0},
        {.threads = 0, .bandRows = 0},  // as the program renders
        // Bands cut into columns, as for a very wide strip: pieces meet inside tiles.
        {.threads = 1, .bandRows = 0, .bandColumns = 1},
        {.threads = 8, .bandRows = 1, .bandColumns = 7},
        {.threads = 8, .bandRows = 0, .bandColumns = 40},
    };
    int strips = 0;
    for (const unsigned seed : seeds) {
        const RandomStrip s = randomStrip(seed);
        for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
            const int k = supersamplingFactor(mode);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", k " + std::to_string(k));
            StripRenderer whole;
            render(whole, s, mode, {.threads = 1});
            const RasterSurface work = whole.wholeWorkImage();
            ASSERT_EQ(work.width(), std::max(whole.imageWidth(), 0));
            ASSERT_EQ(work.height(), std::max(whole.imageHeight(), 0));
            RasterSurface expected;
            reduceSupersampled(work, work.width(), work.height(), k, expected);
            strips += expected.width() * expected.height() > 0;
            for (const BandOptions& o : options) {
                SCOPED_TRACE("threads " + std::to_string(o.threads) + ", band rows " + std::to_string(o.bandRows)
                             + ", band columns " + std::to_string(o.bandColumns));
                StripRenderer r;
                render(r, s, mode, o);
                EXPECT_TRUE(r.resultBitmap().samePixels(expected)) << firstDifference(r.resultBitmap(), expected);
                EXPECT_EQ(r.svgLines(), whole.svgLines());
            }
        }
    }
    EXPECT_GT(strips, 30) << "too few strips with pixels to compare";
}

TEST(BandRender, BandsMeetInsideShapesAndTexts)
{
    // One tall tile of every shape, in bands of one block row: every band boundary crosses
    // outlines, fills and glyphs; a text wider than high puts the circle above the strip.
    const std::vector<Tile> tiles = {
        Tile{.text = cp932("山"), .height = "40", .fillColor = "65280", .frameColor = "255", .shape = "1"},
        Tile{.text = "WWW", .height = "40", .fillColor = "16711680", .frameColor = "255", .shape = "2", .vAlign = "3"},
        Tile{.text = "g", .height = "55", .invert = "1", .frameColor = "32896", .shape = "3", .vAlign = "2"},
        Tile{.text = cp932("花"), .height = "40", .frameColor = "32896", .vAlign = "3"},
    };
    const RandomStrip s{documentOf(tiles), {}};
    for (const AntialiasMode mode : {AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
        StripRenderer whole, bands;
        render(whole, s, mode, {.threads = 1});
        render(bands, s, mode, {.threads = 3, .bandRows = 1});
        RasterSurface expected;
        const RasterSurface work = whole.wholeWorkImage();
        reduceSupersampled(work, work.width(), work.height(), supersamplingFactor(mode), expected);
        ASSERT_GT(expected.height(), 20);
        EXPECT_TRUE(bands.resultBitmap().samePixels(expected)) << firstDifference(bands.resultBitmap(), expected);
    }
}

TEST(BandRender, AFailedRenderKeepsTheResultInEveryMode)
{
    // The drawing pass fails at the second tile's colour: the result is the last good one,
    // the element lines are the first tile's, the sizes W and 768.
    const TileDocument good = documentOf({Tile{.fillColor = "65280"}, Tile{}});
    const TileDocument bad = documentOf({Tile{}, Tile{.fillColor = "green"}});
    for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4}) {
        StripRenderer r;
        NoPreview none;
        r.render(good, {}, TileFont::startUp(), mode, none);
        const RasterSurface before = r.resultBitmap();
        ASSERT_GT(before.width(), 0);
        EXPECT_THROW(r.render(bad, {}, TileFont::startUp(), mode, none), SystemError);
        EXPECT_TRUE(r.resultBitmap().samePixels(before));
        EXPECT_EQ(r.svgLines().size(), 2u);
        EXPECT_EQ(r.imageWidth(), 24 * supersamplingFactor(mode));
        EXPECT_EQ(r.imageHeight(), 768);
    }
}

TEST(BandRender, ABandSurfaceTakesAndGivesImageRows)
{
    // A surface holding image rows 10 to 13: drawing, reads, writes and the clip rectangle are
    // in image rows; what lies outside the band reads 255 and is not written.
    RasterSurface band;
    band.setSize(8, 4);
    band.setRowOrigin(10);
    const PixelRect clip = band.clipRect();
    EXPECT_EQ(clip.top, 10);
    EXPECT_EQ(clip.bottom, 14);
    band.setBrushColor(0);
    band.fillRect({0, 0, 8, 100});
    band.setPixel(2, 9, 255);
    band.setPixel(2, 14, 255);
    band.setPixel(3, 12, 255);
    EXPECT_EQ(band.pixel(0, 10), 0);
    EXPECT_EQ(band.pixel(3, 12), 255);
    EXPECT_EQ(band.pixel(0, 9), kWhite);
    EXPECT_EQ(band.pixel(0, 14), kWhite);
    EXPECT_EQ(band.scanLine(12)[3], pixelOf(255));
    EXPECT_EQ(band.scanLine(10), band.pixels());

    // A rectangle from row 8 to row 16 in a pen of 1: rows 10 to 13 hold its sides only.
    band.setPenWidth(1);
    band.setPenColor(255);
    band.setBrushColor(65280);
    band.drawRectangle(1, 8, 7, 16);
    for (int y = 10; y < 14; ++y) {
        EXPECT_EQ(band.pixel(1, y), 255) << y;
        EXPECT_EQ(band.pixel(4, y), 65280) << y;
        EXPECT_EQ(band.pixel(6, y), 255) << y;
    }

    // CopyRect's destination rows are image rows as well.
    RasterSurface source;
    source.setSize(2, 2);
    source.setBrushColor(16711680);
    source.fillRect(source.clipRect());
    band.copyRect({0, 12, 2, 14}, source, {0, 0, 2, 2});
    EXPECT_EQ(band.pixel(0, 12), 16711680);
    EXPECT_EQ(band.pixel(1, 13), 16711680);
    EXPECT_EQ(band.pixel(0, 11), 0);
}

TEST(BandRender, TheSizeCapCountsTheResultNotTheWorkImage)
{
    // The largest result that fits; at 4x4 its work image is 16 times larger than the cap.
    const std::int64_t pixels = RasterSurface::byteLimit() / 4;
    const int width = 1 << 12;
    const int height = static_cast<int>(pixels / width);
    EXPECT_NO_THROW(checkStripSize(width, height, 1));
    EXPECT_NO_THROW(checkStripSize(width * 2, height * 2 + 1, 2));
    EXPECT_NO_THROW(checkStripSize(width * 4 + 3, height * 4 + 3, 4));
    // One row more is refused at every level, with the strip's own size in the message.
    EXPECT_EQ(systemErrorMessage([&] { checkStripSize(width, height + 1, 1); }),
              "画像が大きすぎて描画できません (" + std::to_string(width) + " x " + std::to_string(height + 1) + ")");
    EXPECT_THROW(checkStripSize(width * 2, height * 2 + 2, 2), SystemError);
    EXPECT_EQ(systemErrorMessage([&] { checkStripSize(width * 4, height * 4 + 4, 4); }),
              "画像が大きすぎて描画できません (" + std::to_string(width * 4) + " x " + std::to_string(height * 4 + 4) + ")");
}

namespace {

// Copies each row as soon as it is said to be complete, and records in what order the row
// counts came.
class CopyingReader final : public ResultReader {
public:
    void read(const RasterSurface& result, FinishedRows& rows) override
    {
        copy.recreate(result.width(), result.height());
        int have = 0;
        while (have < result.height()) {
            const int now = rows.rowsAfter(have);
            if (now < 0) {
                failed = true;
                return;
            }
            counts.push_back(now);
            const int upTo = std::min(now, result.height());
            for (int y = have; y < upTo; ++y)
                std::copy_n(result.scanLine(y), result.width(), copy.scanLine(y));
            have = upTo;
        }
    }
    RasterSurface copy;
    std::vector<int> counts;
    bool failed = false;
};

} // namespace

TEST(BandRender, AReaderTakesEveryRowOnlyOnceItIsComplete)
{
    // Tall tiles in bands of one block row on 8 threads: rows finish out of order, and the
    // reader must never be handed one before it is drawn.
    std::vector<Tile> tiles;
    for (int i = 0; i < 12; ++i)
        tiles.push_back(Tile{.text = cp932(i % 2 ? "山" : "Wg"), .height = std::to_string(60 + i * 7),
                             .fillColor = std::to_string(i * 1234567 % 16777216), .shape = std::to_string(i % 4)});
    const RandomStrip s{documentOf(tiles), {}};
    for (const AntialiasMode mode : {AntialiasMode::None, AntialiasMode::Samples4x4}) {
        for (int round = 0; round < 4; ++round) {
            StripRenderer r;
            CopyingReader reader;
            r.setResultReader(&reader);
            render(r, s, mode, {.threads = 8, .bandRows = 1});
            ASSERT_FALSE(reader.failed);
            ASSERT_GT(reader.copy.height(), 50);
            EXPECT_TRUE(reader.copy.samePixels(r.resultBitmap())) << firstDifference(reader.copy, r.resultBitmap());
            EXPECT_TRUE(std::is_sorted(reader.counts.begin(), reader.counts.end()));
        }
    }
}

TEST(BandRender, AReaderLearnsThatTheDrawingFailed)
{
    FinishedRows rows;
    rows.start(3, 10);
    rows.bandDone(1);
    rows.bandDone(0);
    EXPECT_EQ(rows.rowsAfter(0), 20);
    rows.fail();
    EXPECT_EQ(rows.rowsAfter(20), -1);
    FinishedRows all;
    all.start(2, 10);
    all.bandDone(1);
    all.bandDone(0);
    EXPECT_GE(all.rowsAfter(19), 20) << "every row, however many the last band holds";
}

TEST(WorkerThreads, CountOnlyTheCoresTheProcessMayUse)
{
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    // Two of the allowed cores (one where only one is allowed), as taskset would leave them.
    cpu_set_t two;
    CPU_ZERO(&two);
    int chosen = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && chosen < 2; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &two);
            ++chosen;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const int allowed = allowedCores();
    const int threads = availableThreads();
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(allowed, chosen);
    EXPECT_EQ(threads, chosen);
}
