// The tile box's insets are FW div 2 on the left and top and (FW - 1) div 2 on the right and
// bottom, divisions truncating toward zero: checked at odd, even and negative frame widths,
// where a rounding fault (a shift for a division, the two insets swapped) shows.
#include "strip_probe.h"
#include "tile_builder.h"

#include "render/strip_renderer.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

TEST(LayoutOperands, FrameInsetsAtOddEvenAndNegativeWidths)
{
    struct Case {
        const char* frameWidth;
        int left, top, right, bottom;  // of a text-free 12 x 12 cell
    };
    const Case cases[] = {
        {"3", 1, 1, 11, 11},    // odd: 1 and 1
        {"4", 2, 2, 11, 11},    // even: 2 and 1
        {"5", 2, 2, 10, 10},    // odd: 2 and 2
        {"6", 3, 3, 10, 10},    // even: 3 and 2
        {"-3", -1, -1, 14, 14}, // negative odd: -1 and -2, truncated toward zero
        {"-4", -2, -2, 14, 14}, // negative even: -2 and -2
        {"-1", 0, 0, 13, 13},   // -1: 0 and -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        DocumentSettings settings;
        settings.frameWidthText = c.frameWidth;
        StripRenderer r;
        render(r, documentOf({Tile{}}), settings);
        ASSERT_EQ(r.svgLines().size(), 2u);
        const std::string& rect = r.svgLines()[0];
        ASSERT_EQ(rect.rfind("<rect ", 0), 0u) << rect;
        EXPECT_EQ(attr(rect, "x"), c.left) << rect;
        EXPECT_EQ(attr(rect, "y"), c.top) << rect;
        EXPECT_EQ(attr(rect, "x") + attr(rect, "width"), c.right) << rect;
        EXPECT_EQ(attr(rect, "y") + attr(rect, "height"), c.bottom) << rect;
    }
}
