/*
 * Checks the text of the SVG element lines that SvgElementLines appends to a caller's vector, one
 * line for each add call. Brush, pen and font come from the RasterSurface given at construction,
 * so each test sets up the canvas before it adds elements. The expected strings pin coordinate
 * rounding, colour order and escaping byte for byte.
 */
#include "document/cp932.h"
#include "render/svg_element_lines.h"
#include "render/raster_surface.h"

#include <gtest/gtest.h>

using namespace pelvoran;

TEST(SvgLines, EscapeSvgText)
{
    EXPECT_EQ(escapeSvgText("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
    EXPECT_EQ(escapeSvgText("a<b&c"), "a&lt;b&amp;c");
    // Escaping is not idempotent: text that already holds an entity has its ampersand escaped
    // again, so callers must escape once.
    EXPECT_EQ(escapeSvgText("&lt;"), "&amp;lt;");
    EXPECT_EQ(escapeSvgText("\"q\">"), "\"q\"&gt;");
    EXPECT_EQ(escapeSvgText(cp932("表示")), cp932("表示")); // 0x5C second byte untouched
}

TEST(SvgLines, EveryLineFormat)
{
    RasterSurface canvas;
    // Colours keep red in the low byte: 16711680 is 0xFF0000, which comes out as rgb(0,0,255).
    canvas.setBrushColor(16711680);
    canvas.setPenColor(0x12000080); // a non-zero top byte is ignored
    canvas.setPenWidth(3);
    std::vector<std::string> lines;
    SvgElementLines svg(canvas, lines);

    svg.addRect(1, -9, 51, 51);
    svg.addRoundRect(1, 1, 51, 51, 25, 25);
    svg.addEllipse(3, 4, 10, 12);
    // Halves truncate toward zero: (-7 + 0) / 2 gives cx -3, not -4, and the width 7 gives rx 3.
    svg.addEllipse(-7, -20, 0, 0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<rect x=\"1\" y=\"-9\" width=\"50\" height=\"60\" fill=\"rgb(0,0,255)\" stroke=\"rgb(128,0,0)\" stroke-width=\"3\"/>");
    EXPECT_EQ(lines[1], "<rect x=\"1\" y=\"1\" width=\"50\" height=\"50\" rx=\"12\" ry=\"12\" fill=\"rgb(0,0,255)\" stroke=\"rgb(128,0,0)\" stroke-width=\"3\"/>");
    EXPECT_EQ(lines[2], "<ellipse cx=\"6\" cy=\"8\" rx=\"3\" ry=\"4\" fill=\"rgb(0,0,255)\" stroke=\"rgb(128,0,0)\" stroke-width=\"3\"/>");
    EXPECT_EQ(lines[3], "<ellipse cx=\"-3\" cy=\"-10\" rx=\"3\" ry=\"10\" fill=\"rgb(0,0,255)\" stroke=\"rgb(128,0,0)\" stroke-width=\"3\"/>");
}

TEST(SvgLines, TextLineReadsTheFontAndItsMetrics)
{
    RasterSurface canvas;
    canvas.setFont(TileFont::startUp());
    canvas.setFontSize(30);
    canvas.setFontColor(65280);
    std::vector<std::string> lines;
    SvgElementLines svg(canvas, lines);
    const std::string text = cp932("山<&>'\"");
    svg.addText(6, -3, text);
    svg.addText(0, 0, "");
    // SVG places text by its baseline, so y is the top plus the ascent.
    const std::string expected = "<text x=\"6\" y=\"" + std::to_string(-3 + canvas.fontAscent()) + "\" font-size=\""
                                 + std::to_string(canvas.textHeight(text)) + "\" font-family=\"" + cp932("ＭＳ ゴシック")
                                 + "\" fill=\"rgb(0,255,0)\">" + cp932("山") + "&lt;&amp;&gt;&apos;\"</text>";
    EXPECT_EQ(lines[0], expected);
    EXPECT_NE(lines[1].find(" font-size=\"0\" "), std::string::npos);
    EXPECT_NE(lines[1].find("\"></text>"), std::string::npos);

    // A face name that would break the attribute is escaped; ordinary names stay as they are.
    canvas.setFontName("A\"B&<C>");
    svg.addText(0, 0, "x");
    EXPECT_NE(lines[2].find(" font-family=\"A&quot;B&amp;&lt;C&gt;\" "), std::string::npos) << lines[2];
}
