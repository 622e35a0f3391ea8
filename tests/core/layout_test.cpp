/*
 * Renders small documents and checks the strip's size, its pixels, its SVG lines and the preview
 * steps. The renderer writes two SVG lines per tile, so tile i has its outline at 2i and its text
 * at 2i + 1. With the start-up margin of 6 and frame width of 3, a tile without text is a cell of
 * 12 by 12 with its outline from 1 to 11. imageWidth(), imageHeight() and the SVG lines are in the
 * working scale, while resultBitmap() is reduced when antialiasing is on. Cases with text take
 * their sizes from measure(), so they don't depend on one font's metrics.
 */
#include "expect_system_error.h"
#include "recording_preview.h"
#include "strip_probe.h"
#include "tile_builder.h"

#include "document/cp932.h"
#include "document/system_error.h"
#include "render/strip_renderer.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Holds the four edges as the drawing calls take them, not a corner with a width and height.
struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

// Turns the x, y, width and height of a rect line back into edges: x 10 and width 10 give left 10
// and right 20.
Box boxOf(const std::string& rectLine)
{
    const int x = attr(rectLine, "x"), y = attr(rectLine, "y");
    return {x, y, x + attr(rectLine, "width"), y + attr(rectLine, "height")};
}

} // namespace

TEST(Layout, NoTiles)
{
    StripRenderer r;
    render(r, {});
    EXPECT_TRUE(r.svgLines().empty());
    // With no tiles, the width is still one frame width, 3, and it doubles to 6 at 2x2. The height
    // of 0 is what leaves the bitmap empty.
    EXPECT_EQ(r.imageWidth(), 3);
    EXPECT_EQ(r.imageHeight(), 0);
    EXPECT_EQ(r.resultBitmap().width() * r.resultBitmap().height(), 0);

    render(r, {}, {}, AntialiasMode::Samples2x2);
    EXPECT_EQ(r.imageWidth(), 6);
    EXPECT_EQ(r.imageHeight(), 0);
    EXPECT_EQ(r.resultBitmap().width() * r.resultBitmap().height(), 0);
}

TEST(Layout, TextFreeTilesBoxesAndSharedFrames)
{
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        DocumentSettings settings;
        AntialiasMode mode;
        std::vector<Box> boxes;
        int imageWidth, imageHeight;
    };
    DocumentSettings fw4;
    fw4.frameWidthText = "4";
    DocumentSettings fw0;
    fw0.frameWidthText = "0";
    // A tile's outline is inset by half the frame width, with the odd unit on the left and top: 6
    // gives 3 and 2, 4 gives 2 and 1. Neighbours with equal frame colours overlap by one frame
    // width, so the second cell starts at 12 - 3 = 9 and the strip is 21 wide. 255 and 0255 are
    // the same colour but different texts, so those cells stay apart and the strip is 24 wide.
    const Case cases[] = {
        {"one tile at the top", {Tile{}}, {}, AntialiasMode::None, {{1, 1, 11, 11}}, 12, 12},
        {"equal frames share a line", {Tile{}, Tile{}}, {}, AntialiasMode::None, {{1, 1, 11, 11}, {10, 1, 20, 11}}, 21, 12},
        {"255 and 0255 differ as text",
         {Tile{.frameColor = "255"}, Tile{.frameColor = "0255"}}, {}, AntialiasMode::None,
         {{1, 1, 11, 11}, {13, 1, 23, 11}}, 24, 12},
        {"2x2: insets 3 and 2", {Tile{}}, {}, AntialiasMode::Samples2x2, {{3, 3, 22, 22}}, 24, 24},
        {"frame width 4: insets 2 and 1", {Tile{}}, fw4, AntialiasMode::None, {{2, 2, 11, 11}}, 12, 12},
        {"frame width 0: boxes are cells", {Tile{}, Tile{}}, fw0, AntialiasMode::None,
         {{0, 0, 12, 12}, {12, 0, 24, 12}}, 24, 12},
        {"shape 7 and x are rectangles, position 0 and x bottom",
         {Tile{.shape = "7", .vAlign = "0"}, Tile{.shape = "x", .vAlign = "x"}}, {}, AntialiasMode::None,
         {{1, 1, 11, 11}, {10, 1, 20, 11}}, 21, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripRenderer r;
        render(r, documentOf(c.tiles), c.settings, c.mode);
        // Checked with ASSERT because the loop below indexes the lines in pairs.
        ASSERT_EQ(r.svgLines().size(), 2 * c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(r.svgLines()[2 * i].rfind("<rect ", 0), 0u);
            EXPECT_EQ(boxOf(r.svgLines()[2 * i]), c.boxes[i]) << "tile " << i;
        }
        EXPECT_EQ(r.imageWidth(), c.imageWidth);
        EXPECT_EQ(r.imageHeight(), c.imageHeight);
        // The mode's numeric value serves as the reduction per side: a working strip of 24 by 24
        // at 2x2 gives a bitmap of 12 by 12.
        const int k = static_cast<int>(c.mode);
        EXPECT_EQ(r.resultBitmap().width(), c.imageWidth / k);
        EXPECT_EQ(r.resultBitmap().height(), c.imageHeight / k);
    }
}

TEST(Layout, EveryPixelOfATextFreeTile)
{
    StripRenderer r;
    render(r, documentOf({Tile{.fillColor = "65280", .frameColor = "255"}}));
    const RasterSurface& img = r.resultBitmap();
    ASSERT_EQ(img.width(), 12);
    ASSERT_EQ(img.height(), 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // A pen of 3 on the box from 1 to 11 colours columns and rows 0 to 2 and 9 to 11,
            // leaving a fill of 6 by 6 pixels in the middle.
            const bool frame = x < 3 || y < 3 || x >= 9 || y >= 9;
            EXPECT_EQ(img.pixel(x, y), frame ? 255 : 65280) << x << "," << y;
        }
}

TEST(Layout, RoundRectCircleAndEllipseCalls)
{
    StripRenderer r;
    // The three tiles have equal frames, so their cells start at 0, 9 and 18 and their boxes at 1,
    // 10 and 19. The circle's centre is therefore (10 + 20) / 2 = 15 and the ellipse's is 24.
    render(r, documentOf({Tile{.shape = "1"}, Tile{.shape = "2"}, Tile{.shape = "3", .vAlign = "2"}}));
    const auto& lines = r.svgLines();
    ASSERT_EQ(lines.size(), 6u);
    // Box height 10, corner 25 %: r = 2, written as half.
    EXPECT_EQ(boxOf(lines[0]), (Box{1, 1, 11, 11}));
    EXPECT_EQ(attr(lines[0], "rx"), 1);
    EXPECT_EQ(attr(lines[0], "ry"), 1);
    // The circle stands on the box's bottom with the box's width: (10, 1)-(20, 11).
    EXPECT_EQ(lines[2].rfind("<ellipse ", 0), 0u);
    EXPECT_EQ(attr(lines[2], "cx"), 15);
    EXPECT_EQ(attr(lines[2], "cy"), 6);
    EXPECT_EQ(attr(lines[2], "rx"), 5);
    EXPECT_EQ(attr(lines[2], "ry"), 5);
    EXPECT_EQ(attr(lines[4], "cx"), 24);
}

// A rounded rectangle wider than high: the corner follows the box's height, in the element
// line and in the pixels. The text takes the fill colour, so only the shape shows.
TEST(Layout, WideRoundedRectangleTakesItsCornerFromTheHeight)
{
    const std::string text = "WWWWWWWW";
    const auto [TW, TH, ascent] = measure(text, 30);
    // The text must be clearly wider than high, or a corner taken from the width would look the
    // same as one taken from the height.
    ASSERT_GT(TW, 2 * TH);
    StripRenderer r;
    render(r, documentOf({Tile{.text = text, .textColor = "65280", .fillColor = "65280", .frameColor = "255",
                               .shape = "1"}}));
    ASSERT_EQ(r.svgLines().size(), 2u);
    const Box box = boxOf(r.svgLines()[0]);
    EXPECT_EQ(box, (Box{1, 1, TW + 11, TH + 11}));
    const int corner = 25 * (box.bottom - box.top) / 100;
    // Even for a wide box, the two percentages could round to the same number, so this makes sure
    // they differ.
    ASSERT_NE(corner, 25 * (box.right - box.left) / 100);
    EXPECT_EQ(attr(r.svgLines()[0], "rx"), corner / 2);
    EXPECT_EQ(attr(r.svgLines()[0], "ry"), corner / 2);

    RasterSurface expected;
    expected.setSize(r.imageWidth(), r.imageHeight());
    // The white background is filled first, with the brush; the brush changes to the tile's fill
    // only after that.
    expected.setBrushColor(kWhite);
    expected.fillRect(expected.clipRect());
    expected.setPenWidth(3);
    expected.setPenColor(255);
    expected.setBrushColor(65280);
    expected.drawRoundRect(box.left, box.top, box.right, box.bottom, corner, corner);
    EXPECT_EQ(firstDifference(r.resultBitmap(), expected), "none");
}

// A vertical position that is not an integer is the bottom one, as 0 and 7 are, also beside a
// taller tile where the three positions differ.
TEST(Layout, PositionThatIsNotAnIntegerIsTheBottom)
{
    const std::string text = cp932("山");
    const auto linesWith = [&](const std::string& vAlign) {
        StripRenderer r;
        render(r, documentOf({Tile{.text = text, .height = "45"}, Tile{.text = text, .vAlign = vAlign},
                              Tile{.text = text, .shape = "2", .vAlign = vAlign}}));
        // Skips the outline and text of the tall first tile, which is there only to make the strip
        // higher than the other two.
        return std::vector<std::string>(r.svgLines().begin() + 2, r.svgLines().end());
    };
    const auto bottom = linesWith("3");
    ASSERT_EQ(bottom.size(), 4u);
    // Shows that the three positions really give different lines in this strip; otherwise the
    // comparisons below would pass for any position.
    ASSERT_NE(bottom, linesWith("2"));
    ASSERT_NE(bottom, linesWith("1"));
    for (const char* vAlign : {"x", "", "3x", "0", "7", "-1"})
        EXPECT_EQ(linesWith(vAlign), bottom) << vAlign;
}

TEST(Layout, TextPositionsFollowTheMeasuredText)
{
    const std::string text = cp932("山");
    const auto [TW, TH, ascent] = measure(text, 30);
    const MeasuredText tall = measure(text, 45);
    const int tallW = tall.width, tallH = tall.height;
    ASSERT_GT(tallH, TH);
    // The taller tile sets the strip's height: its text plus a margin of 6 above and below.
    const int H = 12 + tallH;
    for (const char* pos : {"1", "2", "3"}) {
        SCOPED_TRACE(pos);
        StripRenderer r;
        render(r, documentOf({Tile{.text = text, .height = "45"}, Tile{.text = text, .vAlign = pos}}));
        ASSERT_EQ(r.svgLines().size(), 4u);
        EXPECT_EQ(r.imageHeight(), H);
        // The second cell starts one frame width before the end of the first, because the two
        // frame colours are equal.
        const int x = tallW + 12 - 3;
        const Box box = boxOf(r.svgLines()[2]);
        const std::string& textLine = r.svgLines()[3];
        EXPECT_EQ(box.left, x + 1);
        EXPECT_EQ(box.right, x + TW + 12 - 1);
        EXPECT_EQ(attr(textLine, "x"), x + 6);
        EXPECT_EQ(attr(textLine, "font-size"), TH);
        if (std::string(pos) == "1") {
            EXPECT_EQ(box.top, 1);
            EXPECT_EQ(box.bottom, 12 + TH - 1);
            // SVG places text by its baseline, so the ascent is added to the text's top.
            EXPECT_EQ(attr(textLine, "y"), (12 + TH) / 2 - TH / 2 + ascent);
        } else if (std::string(pos) == "2") {
            EXPECT_EQ(box.top, (H - TH - 12) / 2 + 1);
            EXPECT_EQ(box.bottom, (H + TH + 12) / 2 - 1);
            // The halves are taken separately, which matters when one is odd: H = 56 and TH = 31
            // give 28 - 15 = 13, while (56 - 31) / 2 would give 12.
            EXPECT_EQ(attr(textLine, "y"), H / 2 - TH / 2 + ascent);
        } else {
            // With H = 57 and TH = 30, the bottom box runs from 16 to 56 and the centred one above
            // from 8 to 48.
            EXPECT_EQ(box.top, H - TH - 12 + 1);
            EXPECT_EQ(box.bottom, H - 1);
            EXPECT_EQ(attr(textLine, "y"), H - (12 + TH) / 2 - TH / 2 + ascent);
        }
    }
}

// A centred circle whose text is narrower than high by an odd amount: the strip is the circle's
// height, lower than the text's box, so H − TH − 2M is negative and odd. The circle stands on
// the box's bottom ((H + TH + 2M) / 2 − 1, a positive sum) and the text is centred in the strip;
// the box's top, where the negative half would round, is not drawn for a circle.
TEST(Layout, CentredCircleNarrowerThanItsText)
{
    for (const char* candidate : {"i", "l", "il", "ii", "I", "j", "!", "|", "1"}) {
        // Tries sizes until the installed font gives a suitable text; one match is enough, and the
        // test then returns.
        for (int points = 8; points < 60; ++points) {
            const auto [TW, TH, ascent] = measure(candidate, points);
            const int diff = TW - TH;
            if (diff >= 0 || diff % 2 == 0)
                continue;
            StripRenderer r;
            render(r, documentOf({Tile{.text = candidate, .height = std::to_string(points), .shape = "2", .vAlign = "2"}}));
            const int H = 12 + TW;
            EXPECT_EQ(r.imageHeight(), H);
            ASSERT_EQ(r.svgLines().size(), 2u);
            const std::string& circle = r.svgLines()[0];
            // With TW = 7 and TH = 30, H is 19 and the bottom is 61 / 2 - 1 = 29. The diameter is
            // 17, so the circle spans 12 to 29 and its centre is at 41 / 2 = 20.
            const int bottom = (H + TH + 12) / 2 - 1;
            const int d = TW + 12 - 2;
            EXPECT_EQ(attr(circle, "cx"), 1 + d / 2);
            EXPECT_EQ(attr(circle, "cy"), (bottom - d + bottom) / 2);
            EXPECT_EQ(attr(circle, "rx"), d / 2);
            EXPECT_EQ(attr(circle, "ry"), d / 2);
            EXPECT_EQ(attr(r.svgLines()[1], "y"), H / 2 - TH / 2 + ascent);
            return;
        }
    }
    // Which sizes exist depends on the font, so finding none skips the test instead of failing it.
    GTEST_SKIP() << "no font gives a text narrower than high by an odd amount";
}

TEST(Layout, InvertedTilesAreSolidInTheFrameColor)
{
    for (const char* flag : {"-1", "1", "True", ""}) {
        StripRenderer r;
        render(r, documentOf({Tile{.invert = flag, .textColor = "0", .fillColor = "65280", .frameColor = "255"}}));
        // An inverted tile takes its frame colour for both outline and fill, and its text takes
        // the fill colour; the stored text colour of 0 doesn't appear at all.
        EXPECT_NE(r.svgLines()[0].find("fill=\"rgb(255,0,0)\" stroke=\"rgb(255,0,0)\""), std::string::npos) << flag;
        EXPECT_NE(r.svgLines()[1].find("fill=\"rgb(0,255,0)\""), std::string::npos) << flag;
        // The tile has no text, so the middle pixel shows the shape's fill.
        EXPECT_EQ(r.resultBitmap().pixel(6, 6), 255) << flag;
    }
    StripRenderer plain;
    render(plain, documentOf({Tile{.textColor = "0", .fillColor = "65280", .frameColor = "255"}}));
    EXPECT_NE(plain.svgLines()[0].find("fill=\"rgb(0,255,0)\" stroke=\"rgb(255,0,0)\""), std::string::npos);
    EXPECT_NE(plain.svgLines()[1].find("fill=\"rgb(0,0,0)\""), std::string::npos);
}

TEST(Layout, TallStripsAreDrawnWhole)
{
    DocumentSettings big;
    big.scalePercentText = "400";
    StripRenderer r;
    render(r, documentOf({Tile{.text = "A", .height = "200", .fillColor = "65280", .frameColor = "255"}}), big);
    // Makes sure the strip reaches well past row 768, or the pixel checks below would prove
    // nothing.
    ASSERT_GT(r.imageHeight(), 900);
    const RasterSurface& img = r.resultBitmap();
    const int h = img.height();
    EXPECT_EQ(img.pixel(0, h - 1), 255) << "bottom frame line";
    EXPECT_EQ(img.pixel(img.width() / 2, h - 1), 255);
    // At 400 percent the frame is 12 rows thick, so 40 rows up from the bottom is clear of it, and
    // with a height above 900 it is still below row 768.
    EXPECT_EQ(img.pixel(img.width() / 2, h - 40), 65280) << "inside, below row 768";
    EXPECT_EQ(img.pixel(0, 800), 255) << "left frame below row 768";
}

TEST(Layout, NegativeFrameWidthWidensTheStripInTheLastBrushColor)
{
    DocumentSettings s;
    s.frameWidthText = "-2";
    StripRenderer r;
    render(r, documentOf({Tile{.fillColor = "65280"}, Tile{.fillColor = "255"}}), s);
    // W = 24, two equal frames overlap by −2: the strip is 26 wide.
    EXPECT_EQ(r.imageWidth(), 24 + 2 - 2 + 0 + 2);
    // The last column has the second tile's fill, not the first tile's and not white.
    EXPECT_EQ(r.resultBitmap().pixel(r.imageWidth() - 1, 5), 255);
}

// The wrapped arithmetic has no undefined behaviour (the sanitizers check that): with a margin
// of 2^31 − 1 at a scale of 2^31 − 1 percent the scaled values wrap to a strip of no height, and
// the elements stand where the wrapped sums put them.
TEST(Layout, ExtremeValuesWrapAroundWithoutUndefinedBehaviour)
{
    // Products wrap at 32 bits before the division by 100. The margin product wraps to 1, so the
    // margin scales to 0. The frame product wraps to -2147483648, giving a frame width of
    // -21474836.
    DocumentSettings s;
    s.marginText = "2147483647";
    s.frameWidthText = "-2147483648";
    s.scalePercentText = "2147483647";
    StripRenderer r;
    render(r, documentOf({Tile{}, Tile{.shape = "1"}, Tile{.shape = "2", .vAlign = "2"}}), s);
    EXPECT_EQ(r.imageWidth(), 42949672);
    EXPECT_EQ(r.imageHeight(), 0);
    EXPECT_EQ(r.resultBitmap().width() * r.resultBitmap().height(), 0);
    ASSERT_EQ(r.svgLines().size(), 6u) << "each tile's outline and its text";
    // Half the negative frame width moves the edges outwards by 10737418 from a cell of size 0.
    // Each overlap of -21474836 pushes the next cell right by that much, so the third one starts
    // at 42949672.
    EXPECT_EQ(boxOf(r.svgLines()[0]), (Box{-10737418, -10737418, 10737418, 10737418}));
    EXPECT_EQ(boxOf(r.svgLines()[2]), (Box{10737418, -10737418, 32212254, 10737418}));
    EXPECT_EQ(attr(r.svgLines()[2], "rx"), 2684354);
    EXPECT_EQ(attr(r.svgLines()[4], "cx"), 42949672);
    EXPECT_EQ(attr(r.svgLines()[4], "cy"), 0);
    EXPECT_EQ(attr(r.svgLines()[4], "rx"), 10737418);
}

TEST(Layout, PreviewStepsInOrder)
{
    StripRenderer r;
    RecordingPreview p;
    r.render(documentOf({Tile{}}), {}, TileFont::startUp(), AntialiasMode::Samples2x2, p);
    // The copy is already 12 by 12, so the working image of 24 by 24 is reduced before the preview
    // gets it.
    EXPECT_EQ(p.steps, (std::vector<std::string>{"busy on", "background", "copy 12x12 of 12x12", "busy off"}));
}

TEST(Layout, FailuresLeaveWhatThePassReached)
{
    StripRenderer r;
    const TileDocument good = documentOf({Tile{}, Tile{}});
    render(r, good);
    const std::vector<std::string> goodLines = r.svgLines();
    const RasterSurface goodImage = r.resultBitmap();

    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        const char* message;
        bool inDrawingPass;
        size_t linesDrawn;
    };
    // Heights are read while measuring, before the old lines are cleared, so that failure keeps
    // them. Colours are read while drawing, tile by tile: an error in the second tile leaves the
    // first tile's two lines. An inverted tile still needs its fill colour, for the text, and
    // fails before its outline line is written.
    const Case cases[] = {
        {"height abc", {Tile{}, Tile{.height = "abc"}}, "'abc' は整数ではありません", false, 0},
        {"text colour abc", {Tile{}, Tile{.textColor = "abc"}}, "'abc' は整数ではありません", true, 2},
        {"fill colour x of an inverted tile", {Tile{.invert = "-1", .fillColor = "x"}}, "'x' は整数ではありません", true, 0},
        {"frame colour 1.5", {Tile{}, Tile{.frameColor = "1.5"}}, "'1.5' は整数ではありません", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renders the good strip again, so that what a previous case left behind can't affect this
        // one.
        render(r, good);
        RecordingPreview p;
        expectSystemError([&] { r.render(documentOf(c.tiles), {}, TileFont::startUp(), AntialiasMode::None, p); }, c.message);
        // After a failure the steps stop at the background: nothing is copied, and no busy off
        // step is recorded.
        EXPECT_EQ(p.steps, (std::vector<std::string>{"busy on", "background"}));
        // The finished bitmap is replaced only by a render that succeeds, whichever pass fails.
        EXPECT_TRUE(r.resultBitmap().samePixels(goodImage));
        if (c.inDrawingPass) {
            EXPECT_EQ(r.imageHeight(), 768);
            EXPECT_EQ(r.svgLines().size(), c.linesDrawn);
        } else {
            EXPECT_EQ(r.imageWidth(), 21);
            EXPECT_EQ(r.imageHeight(), 12);
            EXPECT_EQ(r.svgLines(), goodLines);
        }
    }

    // A list shorter than the display list: the read past its end is the error.
    TileDocument shortList = documentOf({Tile{}, Tile{}});
    // The display list still has two rows, so the renderer goes on to a second tile whose fill
    // colour isn't there.
    shortList.fillColorList.remove(1);
    expectSystemError([&] { render(r, shortList); }, "リストのインデックスが範囲を超えています (1)");
    EXPECT_EQ(r.svgLines().size(), 2u);
    // The width is still the plain sum of the two cells, 12 + 12; the 3 shared by their frames
    // have not been taken off, as they are in a finished strip of 21.
    EXPECT_EQ(r.imageWidth(), 24);
}

TEST(Layout, AStripTooLargeToDrawIsAClearError)
{
    DocumentSettings s;
    // A margin of 30000 makes each cell 60000 by 60000, and forty of them side by side come to
    // about 2.4 million columns.
    s.marginText = "30000";
    StripRenderer r;
    render(r, documentOf({Tile{}}));
    const std::string message = systemErrorMessage([&] { render(r, documentOf(std::vector<Tile>(40, Tile{})), s); });
    EXPECT_NE(message.find("大きすぎて"), std::string::npos) << message;
    // The bitmap of the earlier, successful render is still there.
    EXPECT_EQ(r.resultBitmap().width(), 12);
}
