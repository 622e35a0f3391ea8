// Readable text colours: WCAG contrast, headings kept on light palettes and moved along their
// own hue on dark ones, and black or white for a label on any background.
#include "document/readable_color.h"

#include <gtest/gtest.h>

using namespace pelvoran;

namespace {

const ColorValue kDarkWindow = colorOf(0x42, 0x42, 0x45);
// The designed heading colours: 文字一覧, 文字設定, 文字操作, 全般設定.
const ColorValue kBlackHeading = kBlack, kNavy = colorOf(0, 0, 128), kPurple = colorOf(128, 0, 128),
                 kGreen = colorOf(0, 128, 0);

} // namespace

TEST(ReadableColorTest, ContrastIsTheWcagRatio)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(kWhite), 1.0);
    EXPECT_NEAR(relativeLuminance(colorOf(128, 128, 128)), 0.2159, 0.0001);
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kNavy, kNavy), 1.0);
    // The headings as designed on the dark window: the figures of the fault report.
    EXPECT_NEAR(contrastRatio(kPurple, kDarkWindow), 1.07, 0.01);
    EXPECT_NEAR(contrastRatio(kNavy, kDarkWindow), 1.6, 0.01);
    EXPECT_NEAR(contrastRatio(kGreen, kDarkWindow), 1.95, 0.01);
    EXPECT_NEAR(contrastRatio(kBlackHeading, kDarkWindow), 2.1, 0.01);
}

TEST(ReadableColorTest, LightWindowsKeepTheDesignedColours)
{
    // White, the designed button face, Fusion's light grey and the classic grey.
    for (const ColorValue window : {kWhite, colorOf(0xf0, 0xf0, 0xf0), colorOf(0xef, 0xef, 0xef), colorOf(0xd4, 0xd0, 0xc8)})
        for (const ColorValue heading : {kBlackHeading, kNavy, kPurple, kGreen})
            EXPECT_EQ(headingColorOn(heading, window), heading) << std::hex << heading << " on " << window;
    // Even where the design itself was short of 4.5:1 there.
    EXPECT_NEAR(contrastRatio(kGreen, colorOf(0xef, 0xef, 0xef)), 4.47, 0.01);
    EXPECT_NEAR(contrastRatio(kGreen, colorOf(0xd4, 0xd0, 0xc8)), 3.34, 0.01);
}

TEST(ReadableColorTest, DarkWindowsGetTheSameHueLighter)
{
    const struct {
        ColorValue designed;
        ColorValue readable;
    } cases[] = {
        {kBlackHeading, colorOf(174, 174, 174)}, // grey stays grey
        {kNavy, colorOf(166, 166, 255)},         // blue
        {kPurple, colorOf(255, 122, 255)},       // magenta
        {kGreen, colorOf(0, 202, 0)},            // green
    };
    for (const auto& c : cases) {
        const ColorValue got = headingColorOn(c.designed, kDarkWindow);
        EXPECT_EQ(got, c.readable) << std::hex << c.designed;
        EXPECT_GE(contrastRatio(got, kDarkWindow), 4.5);
        // The smallest step that reaches it: one level darker in every channel does not.
        const ColorValue darker = colorOf(std::max(redOf(got) - 2, 0), std::max(greenOf(got) - 2, 0), std::max(blueOf(got) - 2, 0));
        EXPECT_LT(contrastRatio(darker, kDarkWindow), 4.5) << std::hex << c.designed;
    }
}

TEST(ReadableColorTest, DarkWindowsKeepWhatIsReadableAlready)
{
    // A heading that reads well on a dark window stays as it is.
    const ColorValue pale = colorOf(200, 200, 255);
    EXPECT_EQ(headingColorOn(pale, kDarkWindow), pale);
    // On black, the navy heading needs a lighter blue; white text on black is 21:1.
    const ColorValue onBlack = headingColorOn(kNavy, kBlack);
    EXPECT_GE(contrastRatio(onBlack, kBlack), 4.5);
    EXPECT_EQ(redOf(onBlack), greenOf(onBlack));
    EXPECT_GT(blueOf(onBlack), redOf(onBlack));
}

TEST(ReadableColorTest, BlackOrWhiteByTheBackground)
{
    const struct {
        ColorValue background;
        ColorValue label;
    } cases[] = {
        {kWhite, kBlack},
        {kDarkWindow, kWhite},
        {kNavy, kWhite},
        {colorOf(255, 255, 0), kBlack},
        {colorOf(0, 255, 64), kBlack},
        {kBlack, kWhite},
        {colorOf(0x77, 0x77, 0x77), kBlack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blackOrWhiteOn(c.background), c.label) << std::hex << c.background;
}
