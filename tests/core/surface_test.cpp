/*
 * Draws shapes, text and copies on small in-memory surfaces and checks the resulting pixels, sizes
 * and errors. Most shape tests start from blank(), which gives a white surface with a red pen and
 * a green brush, and then compare either the whole picture as rows of letters or only the bounding
 * box of what was drawn. Text is checked by its metrics and against the text engine's own output.
 * The byte limit belongs to the class and not to one surface, so a test that lowers it has to put
 * the old value back before it ends.
 */
#include "cp932_differences.h"

#include "document/cp932.h"
#include "document/system_error.h"
#include "render/raster_surface.h"
#include "render/text/text_engine.h"

#include <gtest/gtest.h>

using namespace pelvoran;

namespace {

constexpr ColorValue kPen = 255;        // red
constexpr ColorValue kBrush = 65280;    // green
constexpr ColorValue kBack = kWhite;

// The surface as rows of characters: P pen, B brush, . anything else.
std::vector<std::string> picture(const RasterSurface& s)
{
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) {
            const ColorValue c = s.pixel(x, y);
            row += c == kPen ? 'P' : c == kBrush ? 'B' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The size is set before the brush because setSize fills new pixels with the current brush. On a
// surface whose brush was never set they are white, which picture() shows as dots; with the brush
// set first they would be green.
RasterSurface blank(int w, int h)
{
    RasterSurface s;
    s.setSize(w, h);
    s.setPenColor(kPen);
    s.setBrushColor(kBrush);
    return s;
}

// The start values are an empty extent: the first pixel found replaces all four, and a surface
// without any keeps left greater than right. Right and bottom are the last pixels hit, unlike the
// boxes given to the draw calls, whose right and bottom lie one past the end.
struct Extent {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1; // inclusive
    bool operator==(const Extent&) const = default;
};

Extent extentOf(const RasterSurface& s, ColorValue except)
{
    Extent e;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != except) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                e.right = std::max(e.right, x);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

} // namespace

TEST(Surface, RectangleOutlineCentredOnTheBoxEdges)
{
    // Width 3 on the box (1,1)-(7,6): bands from edge - 1 to edge + 1 around columns 1 and 6,
    // rows 1 and 5, so the outer three pixels of the cell (0,0)-(8,7) are pen.
    RasterSurface s = blank(9, 8);
    s.setPenWidth(3);
    s.drawRectangle(1, 1, 7, 6);
    const std::vector<std::string> expected = {
        "PPPPPPPP.",
        "PPPPPPPP.",
        "PPPPPPPP.",
        "PPPBBPPP.",
        "PPPPPPPP.",
        "PPPPPPPP.",
        "PPPPPPPP.",
        ".........",
    };
    EXPECT_EQ(picture(s), expected);

    // Here the edges are columns 1 and 10 and rows 1 and 7. The bands cover columns 0-2 and 9-11
    // and rows 0-2 and 6-8, which leaves 6 by 3 pixels for the brush.
    RasterSurface wide = blank(12, 9);
    wide.setPenWidth(3);
    wide.drawRectangle(1, 1, 11, 8);
    const std::vector<std::string> expectedWide = {
        "PPPPPPPPPPPP",
        "PPPPPPPPPPPP",
        "PPPPPPPPPPPP",
        "PPPBBBBBBPPP",
        "PPPBBBBBBPPP",
        "PPPBBBBBBPPP",
        "PPPPPPPPPPPP",
        "PPPPPPPPPPPP",
        "PPPPPPPPPPPP",
    };
    EXPECT_EQ(picture(wide), expectedWide);
}

TEST(Surface, PenWidthsOneZeroEvenAndNegative)
{
    // The box (1,1)-(5,4) spans columns 1-4 and rows 1-3. Width 0 draws the same one-pixel outline
    // as width 1.
    const std::vector<std::string> thin = {
        "......",
        ".PPPP.",
        ".PBBP.",
        ".PPPP.",
        "......",
    };
    for (int width : {1, 0}) {
        RasterSurface s = blank(6, 5);
        s.setPenWidth(width);
        s.drawRectangle(1, 1, 5, 4);
        EXPECT_EQ(picture(s), thin) << "width " << width;
    }
    // A negative width is ignored: the pen keeps width 1.
    RasterSurface s = blank(6, 5);
    s.setPenWidth(-4);
    EXPECT_EQ(s.penWidth(), 1);
    s.drawRectangle(1, 1, 5, 4);
    EXPECT_EQ(picture(s), thin);

    // Width 2 covers edge - 1 .. edge: with the insets 1 and 0 the cell's outer two pixels.
    RasterSurface even = blank(7, 6);
    even.setPenWidth(2);
    even.drawRectangle(1, 1, 7, 6);
    // Pen on columns 0-1 and 5-6 and rows 0-1 and 4-5 leaves 3 by 2 brush pixels.
    const std::vector<std::string> expected = {
        "PPPPPPP",
        "PPPPPPP",
        "PPBBBPP",
        "PPBBBPP",
        "PPPPPPP",
        "PPPPPPP",
    };
    EXPECT_EQ(picture(even), expected);
}

TEST(Surface, EllipseAndRoundRectTouchTheirOutlineExtents)
{
    for (int w : {1, 3, 4, 7}) {
        for (int size : {2, 5, 10, 31}) {
            // The box starts at (10,7) and leaves 7 pixels free to its right and below. The widest
            // pen, 7, reaches 3 pixels out, so the surface's edge never cuts the extent being
            // measured.
            RasterSurface e = blank(size + 20, size + 14);
            e.setBrushColor(kBack);
            e.fillRect(e.clipRect());
            e.setBrushColor(kBrush);
            e.setPenWidth(w);
            e.drawEllipse(10, 7, 10 + size + 3, 7 + size);
            // A pen of width w reaches w / 2 pixels before an edge and (w - 1) / 2 past it, so an
            // even width leans to the left and top. For w 4 and size 10 the extent is (8,5) to
            // (23,17).
            const Extent expected{10 - w / 2, 7 - w / 2, 10 + size + 3 - 1 + (w - 1) / 2, 7 + size - 1 + (w - 1) / 2};
            EXPECT_EQ(extentOf(e, kBack), expected) << "ellipse w " << w << " size " << size;

            RasterSurface r = blank(size + 20, size + 14);
            r.setBrushColor(kBack);
            r.fillRect(r.clipRect());
            r.setBrushColor(kBrush);
            r.setPenWidth(w);
            r.drawRoundRect(10, 7, 10 + size + 3, 7 + size, size / 2, size / 2);
            EXPECT_EQ(extentOf(r, kBack), expected) << "round rect w " << w << " size " << size;
        }
    }
}

TEST(Surface, EllipseIsSymmetricAndRoundRectCornersAreCut)
{
    RasterSurface e = blank(11, 9);
    e.setBrushColor(kBack);
    e.fillRect(e.clipRect());
    e.setBrushColor(kBrush);
    // The ellipse fills the whole surface. Both sides are odd, so there is one middle column, 5,
    // and one middle row, 4, where the outline must touch the border.
    e.drawEllipse(0, 0, 11, 9);
    const auto rows = picture(e);
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend())) << y;
        EXPECT_EQ(rows[y], rows[8 - y]) << y;
    }
    EXPECT_EQ(rows[0][0], '.');
    EXPECT_EQ(rows[4][0], 'P');
    EXPECT_EQ(rows[0][5], 'P');

    RasterSurface r = blank(20, 20);
    r.setBrushColor(kBack);
    r.fillRect(r.clipRect());
    r.setBrushColor(kBrush);
    r.drawRoundRect(0, 0, 20, 20, 12, 12);
    EXPECT_EQ(r.pixel(0, 0), kBack);
    EXPECT_EQ(r.pixel(19, 19), kBack);
    EXPECT_EQ(r.pixel(10, 0), kPen);
    EXPECT_EQ(r.pixel(0, 10), kPen);
    EXPECT_EQ(r.pixel(10, 10), kBrush);
}

TEST(Surface, PixelsOutsideReadWhiteAndWritesDoNothing)
{
    // The surface is filled black, so a white reading can only come from the rule for coordinates
    // outside it.
    RasterSurface s = blank(3, 2);
    s.setBrushColor(kBlack);
    s.fillRect(s.clipRect());
    EXPECT_EQ(s.pixel(-1, 0), kWhite);
    EXPECT_EQ(s.pixel(3, 0), kWhite);
    EXPECT_EQ(s.pixel(0, 2), kWhite);
    EXPECT_EQ(s.pixel(2, 1), kBlack);
    s.setPixel(5, 5, kPen);
    s.setPixel(1, 1, 0x12345678);
    EXPECT_EQ(s.pixel(1, 1), 0x00345678); // the top byte is not stored
}

TEST(Surface, ResizeKeepsTopLeftAndFillsWithTheBrush)
{
    RasterSurface fresh;
    fresh.setSize(2, 2);
    EXPECT_EQ(fresh.pixel(1, 1), kWhite); // never used: white

    RasterSurface s = blank(2, 2);
    s.fillRect(s.clipRect());
    // The brush changes between the fill and the growth, so kept pixels are green and the added
    // column and row are red.
    s.setBrushColor(kPen);
    s.setSize(3, 3);
    EXPECT_EQ(s.pixel(1, 1), kBrush);
    EXPECT_EQ(s.pixel(2, 0), kPen);
    EXPECT_EQ(s.pixel(0, 2), kPen);
    s.setSize(1, 1);
    EXPECT_EQ(s.pixel(0, 0), kBrush);
    // A negative width counts as 0.
    s.setSize(-4, 5);
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.pixel(0, 0), kWhite); // no pixels
}

TEST(Surface, TooLargeASurfaceIsAClearError)
{
    RasterSurface s;
    s.setSize(4, 4);
    // At four bytes a pixel this is 1.6e19 bytes, more than a signed 64-bit count holds, so the
    // size check must not be fooled by a wrapped product. The refused call leaves the old size in
    // place.
    EXPECT_THROW(s.setSize(2000000000, 2000000000), SystemError);
    EXPECT_EQ(s.width(), 4);
    EXPECT_THROW(s.recreate(1 << 20, 1 << 20), SystemError);
}

TEST(Surface, CopyRectCopiesOnlyWhatLiesInsideTheSource)
{
    RasterSurface source = blank(2, 2);
    source.fillRect(source.clipRect());
    RasterSurface dest;
    dest.setSize(4, 4);
    // Both rectangles are 3 by 3, so source (x,y) lands on (x + 1,y + 1). The source ends at
    // (1,1), which lands on (2,2); column 3 and row 3 have no source pixel and stay white.
    dest.copyRect({1, 1, 4, 4}, source, {0, 0, 3, 3});
    EXPECT_EQ(dest.pixel(1, 1), kBrush);
    EXPECT_EQ(dest.pixel(2, 2), kBrush);
    EXPECT_EQ(dest.pixel(3, 3), kWhite);
    EXPECT_EQ(dest.pixel(3, 1), kWhite);
    EXPECT_EQ(dest.pixel(0, 0), kWhite);
}

TEST(Surface, TextMetricsAndFontSizes)
{
    RasterSurface s;
    s.setSize(200, 60);
    EXPECT_EQ(s.textWidth(""), 0);
    EXPECT_EQ(s.textHeight(""), 0);
    s.setFontSize(30);
    // The height is the size times 96 / 72 with its sign turned: 30 gives -40, a character height,
    // and -5 gives 6.67, rounded to 7, a cell height.
    EXPECT_EQ(s.font().height, -40);
    EXPECT_EQ(s.fontSize(), 30);
    s.setFontSize(0);
    EXPECT_EQ(s.font().height, 0);
    s.setFontSize(-5);
    EXPECT_EQ(s.font().height, 7); // a cell height
    s.setFontSize(9);
    EXPECT_EQ(s.font().height, -12);

    s.setFontSize(30);
    const std::string text = cp932("山");
    EXPECT_GT(s.textWidth(text), 20);
    // A character height leaves out the cell's extra space above the glyphs, so the measured text
    // may be taller than 40 but not lower.
    EXPECT_GE(s.textHeight(text), 40);
    EXPECT_GT(s.fontAscent(), 0);
    EXPECT_LT(s.fontAscent(), s.textHeight(text));

    s.setFontSize(-30); // cell height 40
    EXPECT_NEAR(s.textHeight(text), 40, 1);

    // Setting an oversized font raises nothing; the error comes when a text is measured, and an
    // empty text still measures 0.
    s.setFontSize(100000);
    EXPECT_THROW(s.textWidth(text), SystemError);
    EXPECT_EQ(s.textWidth(""), 0);
}

TEST(Surface, TextBackgroundIsOpaqueUntilTransparentIsSetAfterTheBrush)
{
    RasterSurface s = blank(120, 60);
    s.setBrushColor(kWhite);
    s.fillRect(s.clipRect());
    s.setFontSize(20);
    s.setFontColor(kBlack);
    const std::string text = "W";
    const int tw = s.textWidth(text);
    const int th = s.textHeight(text);

    s.setBrushColor(kBrush);
    s.drawText(0, 0, text);
    // The opaque background covers exactly the measured box: (tw - 1,th - 1) is its last pixel and
    // column tw is already outside.
    EXPECT_EQ(s.pixel(0, 0), kBrush);
    EXPECT_EQ(s.pixel(tw - 1, th - 1), kBrush);
    EXPECT_EQ(s.pixel(tw, 0), kWhite);

    s.setBackgroundTransparent();
    s.drawText(60, 0, text);
    EXPECT_EQ(s.pixel(60, 0), kWhite);

    // Transparent is set again so that the brush change below has something to undo. Code that
    // wants no background must therefore choose its brush first.
    s.setBackgroundTransparent();
    s.setBrushColor(kPen); // a new brush puts the opaque mode back
    s.drawText(60, 30, text);
    EXPECT_EQ(s.pixel(60, 30), kPen);

    // The first text stands on green, so black pixels in its box can only be glyphs.
    int dark = 0;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            dark += s.pixel(x, y) == kBlack;
    EXPECT_GT(dark, 0) << "glyphs are drawn in the font colour";
}

// The surface draws a CP932 text as the characters it stands for: the same pixels as the text
// engine gives for the character handed to it directly.
TEST(Surface, Cp932TextDrawsTheCharactersItStandsFor)
{
    const TileFont font = TileFont::startUp();
    // The engine is asked for the font directly, with the family name in UTF-8 and the surface
    // font's height, so that both sides draw at the same size.
    FontRequest request;
    request.family = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"; // ＭＳ ゴシック
    request.height = font.height;
    const auto engineFont = sizedFont(request);
    constexpr int kWidth = 64, kHeight = 40;
    for (const test::Cp932Character& c : test::kCp932Differences) {
        SCOPED_TRACE(c.utf8);
        RasterSurface s;
        s.setSize(kWidth, kHeight);
        s.setBrushColor(kWhite);
        s.fillRect(s.clipRect());
        s.setFont(font);
        s.setFontColor(0);
        s.drawText(4, 4, c.cp932);

        std::vector<Pixel> expected(kWidth * kHeight, 0xFFFFFFFFu);
        engineFont->draw({expected.data(), kWidth, 0, 0, kWidth, kHeight}, 4, 4, c.utf8, 0xFF000000u);
        int inked = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(s.scanLine(y)[x], expected[static_cast<std::size_t>(y) * kWidth + x]) << x << "," << y;
                inked += expected[static_cast<std::size_t>(y) * kWidth + x] != 0xFFFFFFFFu;
            }
        // Two blank pictures would also match, so some ink is required.
        EXPECT_GT(inked, 0);
        EXPECT_EQ(s.textWidth(c.cp932), engineFont->advance(c.utf8));
    }
}

// The cap can be set at run time, for the fuzz target that renders at the release build's cap.
TEST(Surface, TheByteLimitSetAtRunTimeBoundsEverySurface)
{
    const std::int64_t buildLimit = RasterSurface::byteLimit();
    // Room for exactly 256 pixels of four bytes: 16 by 16 just fits, while one more row or column,
    // 1088 bytes, is refused.
    RasterSurface::setByteLimit(16 * 16 * 4);
    EXPECT_NO_THROW(RasterSurface::checkSize(16, 16));
    EXPECT_THROW(RasterSurface::checkSize(16, 17), SystemError);
    RasterSurface s;
    EXPECT_THROW(s.setSize(17, 16), SystemError);
    RasterSurface::setByteLimit(buildLimit);
    EXPECT_NO_THROW(s.setSize(17, 16));
}

// A surface widened in place keeps its first columns, gets room for later widenings, and is
// read, drawn on, copied and compared by its rows as a packed one is.
TEST(Surface, WidenedInPlaceKeepsItsColumnsAndReadsAsPacked)
{
    RasterSurface s;
    s.setBrushColor(kBrush);
    s.setSize(8, 3);
    s.setPixel(7, 2, kPen);
    s.widenKeepingColumns(20, 8);
    EXPECT_EQ(s.width(), 20);
    EXPECT_EQ(s.height(), 3);
    // 20 + 20 / 4 columns of room in each row.
    EXPECT_EQ(s.stride(), 25); // a quarter more
    EXPECT_EQ(s.pixel(0, 0), kBrush);
    EXPECT_EQ(s.pixel(7, 2), kPen);
    s.fillRect({8, 0, 20, 3});
    const Pixel* rows = s.pixels();
    s.widenKeepingColumns(24, 20); // within the room: the rows stay
    EXPECT_EQ(s.pixels(), rows);
    // Rows lie stride() pixels apart, not width(), so code that walks the memory must step by 25
    // here.
    EXPECT_EQ(s.scanLine(1), rows + 25);
    s.widenKeepingColumns(6, 6); // narrower: likewise
    EXPECT_EQ(s.pixels(), rows);
    // The pen pixel in column 7 now lies beyond the width and no longer shows.
    EXPECT_EQ(picture(s), (std::vector<std::string>{"BBBBBB", "BBBBBB", "BBBBBB"}));

    RasterSurface packed;
    packed.setBrushColor(kBrush);
    packed.setSize(6, 3);
    // The rows are 25 pixels apart in one surface and packed in the other; only the visible pixels
    // count.
    EXPECT_TRUE(s.samePixels(packed));
    packed.setPixel(5, 2, kPen);
    EXPECT_FALSE(s.samePixels(packed));
    // A copy drops the spare room, so its stride is its width again.
    const RasterSurface copy = s;
    EXPECT_EQ(copy.stride(), 6);
    EXPECT_TRUE(copy.samePixels(s));

    // Beyond the size limit nothing changes.
    const std::int64_t buildLimit = RasterSurface::byteLimit();
    RasterSurface::setByteLimit(30 * 3 * 4);
    EXPECT_THROW(s.widenKeepingColumns(31, 6), SystemError);
    EXPECT_EQ(s.width(), 6);
    EXPECT_EQ(s.pixels(), rows);
    // 28 columns no longer fit in rows of 25, and a quarter more would be 35, but the limit allows
    // only 30 for three rows.
    s.widenKeepingColumns(28, 6); // the room stops at the limit
    EXPECT_EQ(s.stride(), 30);
    EXPECT_EQ(s.pixel(5, 2), kBrush);
    RasterSurface::setByteLimit(buildLimit);
}
