// A template's looks given to chosen tiles, and one result pixel split into colour and alpha.
#include "commands/strip_from_template.h"
#include "document/system_error.h"
#include "render/transparent_result.h"
#include "tile_builder.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

StripTemplate twoLooks()
{
    StripTemplate strip;
    strip.document = documentOf({Tile{.text = "a", .height = "20", .fillColor = "255", .shape = "1"},
                                 Tile{.text = "b", .height = "40", .invert = "1", .fillColor = "65280", .shape = "2"}});
    strip.settings.marginText = "9";
    strip.settings.backgroundColor = 0;
    return strip;
}

TEST(TemplateLooks, TheChosenTilesTakeTheLooksInTurnAndKeepTheirTexts)
{
    Workspace ws;
    ws.document = documentOf({Tile{.text = "1"}, Tile{.text = "2"}, Tile{.text = "3"}, Tile{.text = "4"}});
    ws.document.displayList.set(3, "shown");
    applyTemplateLooks(ws, {1, 2, 3}, twoLooks());
    EXPECT_EQ(ws.document.textList.items(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ws.document.heightList.items(), (std::vector<std::string>{"30", "20", "40", "20"}));
    EXPECT_EQ(ws.document.invertList.items(), (std::vector<std::string>{"0", "0", "1", "0"}));
    EXPECT_EQ(ws.document.shapeList.items(), (std::vector<std::string>{"0", "1", "2", "1"}));
    EXPECT_EQ(ws.document.displayList.at(3), "shown");
    EXPECT_EQ(ws.settings.marginText, "9");
    EXPECT_EQ(ws.settings.backgroundColor, 0);
    EXPECT_TRUE(ws.modified);

    // No rows: every tile, from the first.
    applyTemplateLooks(ws, {}, twoLooks());
    EXPECT_EQ(ws.document.heightList.items(), (std::vector<std::string>{"20", "40", "20", "40"}));
}

TEST(TemplateLooks, ATemplateWithShortListsChangesNothing)
{
    Workspace ws;
    ws.document = documentOf({Tile{.text = "1"}, Tile{.text = "2"}});
    const TileDocument before = ws.document;
    StripTemplate strip = twoLooks();
    strip.document.shapeList = StringList(std::vector<std::string>{"1"});
    EXPECT_THROW(applyTemplateLooks(ws, {}, strip), SystemError);
    EXPECT_EQ(ws.document, before);
    EXPECT_FALSE(ws.modified);
}

// Colour and alpha of one result pixel over a white or a coloured background.
struct PixelCase {
    Pixel ordinary;
    std::uint32_t coverage;
    ColorValue background;
    Pixel expected;
};

TEST(StraightPixel, ClearOpaqueAndPartlyCovered)
{
    const PixelCase cases[] = {
        {0xFFFFFFFF, 0, kWhite, 0x00000000},        // background only: clear
        {0xFF123456, 255, kWhite, 0xFF123456},      // covered: the pixel itself, opaque
        {0xFFFFFFFF, 255, kWhite, 0xFFFFFFFF},      // a tile in the background colour stays opaque
        {0xFF7F7F7F, 127, kWhite, 0x80000000},      // black half over white: alpha 128 fits exactly
        {0xFFBF3F3F, 191, kWhite, 0xC0AA0000},      // 3/4 of red 255 over white... as near as 8 bits go
        {0xFF000080, 128, colorOf(0, 0, 0), 0x800000FF}, // blue half over black
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(straightPixel(c.ordinary, c.coverage, c.background), c.expected) << std::hex << c.ordinary;
}

} // namespace
