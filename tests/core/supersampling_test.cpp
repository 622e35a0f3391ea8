/*
 * Reduces work images by averaging k x k blocks and compares the result pixel by pixel with a
 * slow, plain calculation. Random images cover many sizes, while small hand-made ones pin the
 * rounding and the leftover edge. The last test goes through StripRenderer and applies the same
 * block mean to the renderer's own work image, then renders again without reduction.
 */
#include "tile_builder.h"

#include "render/strip_renderer.h"
#include "render/supersampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// The mask keeps the three colour bytes and drops the top one. The same size and seed give the
// same image again.
RasterSurface randomImage(int w, int h, unsigned seed)
{
    RasterSurface s;
    s.setSize(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, static_cast<ColorValue>(rng() & 0xFFFFFF));
    return s;
}

// The block mean computed one pixel and one channel at a time.
ColorValue blockMean(const RasterSurface& s, int x, int y, int k)
{
    // The channels are summed apart so that none carries into another. The division in the return
    // rounds down, and the reduction has to round the same way to match exactly.
    int r = 0, g = 0, b = 0;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            const ColorValue c = s.pixel(k * x + i, k * y + j);
            r += redOf(c);
            g += greenOf(c);
            b += blueOf(c);
        }
    return colorOf(r / (k * k), g / (k * k), b / (k * k));
}

} // namespace

TEST(Supersampling, EveryResultPixelIsTheMeanOfItsBlock)
{
    for (int k : {1, 2, 4}) {
        // Some sizes are smaller than a block: 5 x 1 with k 2 must give width 2 and height 0, and
        // the pixel loops then do nothing. Others leave a remainder, as 4103 = 4 * 1025 + 3.
        for (const auto& [w, h] : {std::pair{1, 1}, {7, 5}, {8, 8}, {13, 3}, {3, 13}, {64, 17}, {5, 1}, {4103, 9}, {2050, 3}}) {
            const RasterSurface work = randomImage(w, h, static_cast<unsigned>(w * 100 + h + k));
            RasterSurface result;
            reduceSupersampled(work, w, h, k, result);
            ASSERT_EQ(result.width(), w / k) << w << "x" << h << " k " << k;
            ASSERT_EQ(result.height(), h / k);
            for (int y = 0; y < h / k; ++y)
                for (int x = 0; x < w / k; ++x)
                    ASSERT_EQ(result.pixel(x, y), blockMean(work, x, y, k)) << x << "," << y << " k " << k;
        }
    }
}

// One red pixel of 255 among zeros gives 255 / 4 = 63 in its 2x2 block and 255 / 16 = 15 over 4x4,
// both rounded down.
TEST(Supersampling, KnownAverages)
{
    RasterSurface work;
    work.setSize(4, 4);
    work.setBrushColor(0);
    work.fillRect(work.clipRect());
    work.setPixel(1, 1, 255);
    RasterSurface two, four;
    reduceSupersampled(work, 4, 4, 2, two);
    reduceSupersampled(work, 4, 4, 4, four);
    EXPECT_EQ(redOf(two.pixel(0, 0)), 63);
    EXPECT_EQ(redOf(two.pixel(1, 0)), 0);
    EXPECT_EQ(redOf(four.pixel(0, 0)), 15);

    // Three different channel values show a swapped channel, and a uniform area must come through
    // the mean unchanged.
    work.setBrushColor(0x00C08040);
    work.fillRect(work.clipRect());
    reduceSupersampled(work, 4, 4, 4, four);
    EXPECT_EQ(four.pixel(0, 0), 0x00C08040);
}

TEST(Supersampling, OddSizesLoseTheirLastColumnsAndRows)
{
    // 7 x 5 in 2x2: 3 x 2; work column 6 and row 4 appear nowhere.
    RasterSurface work;
    work.setSize(7, 5);
    work.setBrushColor(0);
    work.fillRect(work.clipRect());
    // If even one white pixel entered a block, its mean would be at least 255 / 4 = 63, so the
    // zeros below prove that the edge is left out.
    for (int y = 0; y < 5; ++y)
        work.setPixel(6, y, kWhite);
    for (int x = 0; x < 7; ++x)
        work.setPixel(x, 4, kWhite);
    RasterSurface result;
    reduceSupersampled(work, 7, 5, 2, result);
    ASSERT_EQ(result.width(), 3);
    ASSERT_EQ(result.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(result.pixel(x, y), 0);
}

// The image is four times the result in each direction, 48 against 12.
TEST(Supersampling, TheRenderReducesIntoANewResultAndTheModeActsAtTheNextRender)
{
    StripRenderer r;
    NoPreview none;
    const TileDocument d = documentOf({Tile{.fillColor = "65280", .frameColor = "255"}});
    r.render(d, {}, TileFont::startUp(), AntialiasMode::Samples4x4, none);
    EXPECT_EQ(r.imageWidth(), 48);
    EXPECT_EQ(r.resultBitmap().width(), 12);
    // The work image is 48 x 48; the result is its 4x4 reduction.
    const RasterSurface work = r.wholeWorkImage();
    ASSERT_EQ(work.width(), 48);
    ASSERT_EQ(work.height(), 48);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(r.resultBitmap().pixel(x, y), blockMean(work, x, y, 4));
    // The same renderer is used again, so the result must be replaced by an unreduced one, equal
    // to the work image, with nothing kept from the 4x4 render.
    r.render(d, {}, TileFont::startUp(), AntialiasMode::None, none);
    EXPECT_EQ(r.resultBitmap().width(), 12);
    EXPECT_EQ(r.resultBitmap().height(), 12);
    EXPECT_TRUE(r.resultBitmap().samePixels(r.wholeWorkImage()));
}
