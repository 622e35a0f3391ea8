// Surface pixel memory: every size gives rows of width pixels that keep what is written, on
// either side of the size where the memory changes to huge-page alignment.
#include "render/pixel_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

TEST(PixelMemory, EverySizeHoldsWhatIsWrittenInPackedRows)
{
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{1, 1}, {3, 2}, {724, 724}, {725, 724}, {1, 524288}, {524288, 1}, {1500, 700}};
    for (const Size s : sizes) {
        pelvoran::PixelMemory memory = pelvoran::PixelMemory::allocate(s.width, s.height);
        ASSERT_FALSE(memory.empty()) << s.width << " x " << s.height;
        const auto row = [&](int y) { return memory.data() + static_cast<std::ptrdiff_t>(y) * s.width; };
        const int step = std::max(1, s.height / 7);
        for (int y = 0; y < s.height; y += step) {
            row(y)[s.width - 1] = 0xFF000000u | static_cast<std::uint32_t>(s.width + y);
            row(y)[0] = 0xFF000000u | static_cast<std::uint32_t>(y);
        }
        for (int y = 0; y < s.height; y += step) {
            EXPECT_EQ(row(y)[0], 0xFF000000u | static_cast<std::uint32_t>(y)) << s.width << " x " << s.height;
            if (s.width > 1) {
                EXPECT_EQ(row(y)[s.width - 1], 0xFF000000u | static_cast<std::uint32_t>(s.width + y));
            }
        }
    }
}

TEST(PixelMemory, NoSizeGivesNoMemory)
{
    EXPECT_TRUE(pelvoran::PixelMemory::allocate(0, 5).empty());
    EXPECT_TRUE(pelvoran::PixelMemory::allocate(5, 0).empty());
    EXPECT_TRUE(pelvoran::PixelMemory().empty());
}

} // namespace
