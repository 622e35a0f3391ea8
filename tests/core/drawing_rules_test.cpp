// Drawing rules that the other layout tests cannot tell apart from a near miss: the text cell is
// transparent, a circle's text box is its diameter, the circle stands on its box's bottom, the
// corner radius comes from the box alone, and Insert and Delete render.
#include "recording_preview.h"
#include "strip_probe.h"
#include "tile_builder.h"

#include "commands/workspace.h"
#include "document/cp932.h"
#include "render/strip_renderer.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

constexpr ColorValue kRed = 255;
constexpr ColorValue kGreen = 65280;

// A white surface of the strip's size with one outlined shape on it, drawn as the rules say.
RasterSurface whiteWithShape(int width, int height, int penWidth, ColorValue brush,
                             const std::function<void(RasterSurface&)>& draw)
{
    RasterSurface s;
    s.setSize(width, height);
    s.setPenWidth(penWidth);
    s.setPenColor(kRed);
    s.setBrushColor(brush);
    draw(s);
    return s;
}

} // namespace

TEST(DrawingRules, TheTextCellPaintsNoBackgroundBox)
{
    // A narrow, tall text in a circle at the top: the circle stands on the box's bottom, low in
    // the strip, so the text cell's upper rows lie on the background. White text on white
    // leaves them white; an opaque cell would paint them in the circle's fill.
    const std::string text = "i";
    const MeasuredText m = measure(text, 30);
    const int d = m.width + 12 - 2;
    const int circleTop = (12 + m.height - 1) - d - 1; // less half the pen
    ASSERT_GT(circleTop, 0);
    StripRenderer r;
    render(r, documentOf({Tile{.text = text, .textColor = "16777215", .fillColor = "65280", .frameColor = "255",
                               .shape = "2"}}));
    const RasterSurface& img = r.resultBitmap();
    const int textX = 6;
    int checked = 0;
    for (int y = 0; y < std::min(circleTop, img.height()); ++y)
        for (int x = textX; x < textX + m.width; ++x, ++checked)
            EXPECT_EQ(img.pixel(x, y), kWhite) << x << "," << y;
    EXPECT_GT(checked, 0);
}

TEST(DrawingRules, ACirclesTextBoxIsItsDiameter)
{
    // A wide text: the diameter d = TW + 2M − FW differs from the box height 2M + TH.
    const std::string text = "WWW";
    const MeasuredText m = measure(text, 30);
    const int d = m.width + 12 - 2;
    ASSERT_NE(d, 12 + m.height);
    for (const char* position : {"1", "3"}) {
        SCOPED_TRACE(position);
        StripRenderer r;
        render(r, documentOf({Tile{.text = text, .shape = "2", .vAlign = position}}));
        const int H = r.imageHeight();
        ASSERT_EQ(H, 12 + m.width);
        const int textY = std::string(position) == "1" ? d / 2 - m.height / 2 : H - d / 2 - m.height / 2;
        EXPECT_EQ(attr(r.svgLines()[1], "y"), textY + m.ascent);
    }
}

TEST(DrawingRules, ACircleStandsOnItsBoxBottomWithTheBoxWidth)
{
    // White text on a white fill: the red outline shows, less where the white glyphs cross
    // it. The box is 2M + TH high, the circle d wide and high, standing on the box's bottom:
    // not the ellipse of the box.
    const std::string text = "WWW";
    const MeasuredText m = measure(text, 30);
    StripRenderer r;
    render(r, documentOf({Tile{.text = text, .textColor = "16777215", .fillColor = "16777215", .frameColor = "255",
                               .shape = "2"}}));
    const int left = 1, right = m.width + 12 - 1, bottom = 12 + m.height - 1;
    const int d = right - left;
    const RasterSurface expected = whiteWithShape(m.width + 12, 12 + m.width, 3, kWhite, [&](RasterSurface& s) {
        s.drawEllipse(left, bottom - d, right, bottom);
        s.setFont(TileFont::startUp());
        s.setFontSize(30);
        s.setFontColor(kWhite);
        s.setBackgroundTransparent();
        s.drawText(6, d / 2 - m.height / 2, text);
    });
    EXPECT_EQ(firstDifference(r.resultBitmap(), expected), "none");
}

TEST(DrawingRules, TheCornerRadiusComesFromTheBoxAlone)
{
    // At a render scale of 200 the box is (3, 3)-(22, 22) with a pen of 6; 25 % of its height
    // 19 gives a corner of 4, whatever the scale.
    struct Case {
        const char* name;
        std::string scalePercent;
        AntialiasMode mode;
    };
    const Case cases[] = {{"ScalePercent 200", "200", AntialiasMode::None}, {"2x2 at 100", "100", AntialiasMode::Samples2x2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSettings settings;
        settings.scalePercentText = c.scalePercent;
        StripRenderer r;
        render(r, documentOf({Tile{.fillColor = "65280", .frameColor = "255", .shape = "1"}}), settings, c.mode);
        EXPECT_EQ(attr(r.svgLines()[0], "rx"), 2);
        EXPECT_EQ(attr(r.svgLines()[0], "ry"), 2);
        const RasterSurface expected = whiteWithShape(24, 24, 6, kGreen, [](RasterSurface& s) {
            s.drawRoundRect(3, 3, 22, 22, 4, 4);
        });
        EXPECT_EQ(firstDifference(r.wholeWorkImage(), expected), "none");
    }
}

TEST(DrawingRules, InsertAndDeleteRenderAndRepaint)
{
    Workspace ws;
    RecordingPreview preview;
    CurrentStyle style;
    style.text = cp932("山");
    ws.addTile(style, preview);
    const int oneTile = ws.renderer.imageWidth();
    ASSERT_GT(oneTile, 0);

    preview.steps.clear();
    ws.insertTile(0, style, preview);
    EXPECT_GT(ws.renderer.imageWidth(), oneTile);
    EXPECT_EQ(ws.renderer.resultBitmap().width(), ws.renderer.imageWidth());
    // The render leaves the area repainted: background, label and the whole result.
    const std::string twoTiles = std::to_string(ws.renderer.resultBitmap().width()) + "x"
                                 + std::to_string(ws.renderer.resultBitmap().height());
    EXPECT_EQ(preview.steps, (std::vector<std::string>{"busy on", "background", "copy " + twoTiles + " of " + twoTiles, "busy off"}));

    preview.steps.clear();
    ws.deleteTile(1, preview);
    EXPECT_EQ(ws.renderer.imageWidth(), oneTile);
    EXPECT_EQ(ws.renderer.resultBitmap().width(), oneTile);
    const std::string one = std::to_string(oneTile) + "x" + std::to_string(ws.renderer.resultBitmap().height());
    EXPECT_EQ(preview.steps, (std::vector<std::string>{"busy on", "background", "copy " + one + " of " + one, "busy off"}));
}
