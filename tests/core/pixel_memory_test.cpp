// Surface pixel memory: every size gives an RGB32 image with rows of width × 4 bytes that keeps
// what is written, on either side of the size where the memory changes to huge-page alignment.
#include "render/image_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

TEST(ImageMemory, EverySizeIsAWritableRgb32ImageWithPackedRows)
{
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{1, 1}, {3, 2}, {724, 724}, {725, 724}, {1, 524288}, {524288, 1}, {1500, 700}};
    for (const Size s : sizes) {
        QImage image = pelvoran::makeRgb32Image(s.width, s.height);
        ASSERT_FALSE(image.isNull()) << s.width << " x " << s.height;
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.width(), s.width);
        EXPECT_EQ(image.height(), s.height);
        EXPECT_EQ(image.bytesPerLine(), static_cast<qsizetype>(s.width) * 4);
        for (int y = 0; y < s.height; y += std::max(1, s.height / 7)) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            row[s.width - 1] = 0xFF000000u | static_cast<std::uint32_t>(s.width + y);
            row[0] = 0xFF000000u | static_cast<std::uint32_t>(y);
        }
        // A copy that is written to gets pixels of its own.
        QImage copy = image;
        copy.scanLine(0)[0] = 0x55;
        for (int y = 0; y < s.height; y += std::max(1, s.height / 7)) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            EXPECT_EQ(row[0], 0xFF000000u | static_cast<std::uint32_t>(y)) << s.width << " x " << s.height;
            if (s.width > 1) {
                EXPECT_EQ(row[s.width - 1], 0xFF000000u | static_cast<std::uint32_t>(s.width + y));
            }
        }
    }
}

} // namespace
