/*
 * Checks a BMP writer byte by byte, then by reading its files back. Small images with hand-worked
 * bytes pin the header fields, row padding, masks, colour table and index packing; random images
 * over many sizes then go through a separate decoder. The bytes are gathered in a memory sink, so
 * positions in the expectations are offsets from the start of the file. The output of writeBmp
 * also serves as the reference for the writer that works from the top, which must give the same
 * bytes. Images without pixels must give no bytes at all.
 */
#include "files/bmp_writer.h"
#include "image_decoders.h"
#include "scratch_folder.h"
#include "synthetic_image.h"
#include "writer_sizes.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Little-endian, so the bytes 0x4E 0 0 0 read as 78. The top byte is cast before its shift because
// a byte promotes to int, and 0x80 or more shifted by 24 would reach the sign bit. The index is
// not checked: at + 3 must lie inside b.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::vector<std::uint8_t> bmpOf(const ImageView& view)
{
    MemorySink sink;
    writeBmp(view, sink);
    return sink.bytes();
}

// pixel (r, g, b) top row first: 3 x 2.
SyntheticImage threeByTwo()
{
    // The channel values count up from 0x01 to 0x12, so a swapped channel, row or column shows in
    // the written bytes. The tests that look at packed indices put in their own.
    SyntheticImage image = filledImage(3, 2, 0);
    image.pixels = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    image.indices = {0, 1, 2, 3, 4, 5};
    return image;
}

// The sizes are for the 3 x 2 image. imageSize counts the row padding: at 24 bits a row is 9
// bytes, padded to 12, and two rows make 24. pixelOffset is 54 for the headers plus what stands
// before the pixels, 12 bytes of masks or 4 bytes for each colour: 54 + 16 * 4 = 118 at 4 bits.
struct HeaderCase {
    int depth;
    bool bitFields;
    std::uint32_t fileSize, pixelOffset, compression, imageSize, colorsUsed;
};

TEST(BmpWriter, HeadersOfEveryDepth)
{
    const HeaderCase cases[] = {
        {32, false, 78, 54, 0, 24, 0},
        {24, false, 78, 54, 0, 24, 0},
        {16, false, 70, 54, 0, 16, 0},
        {16, true, 82, 66, 3, 16, 0},
        {32, true, 90, 66, 3, 24, 0},
        {8, false, 54 + 1024 + 8, 54 + 1024, 0, 8, 256},
        {4, false, 54 + 64 + 8, 54 + 64, 0, 8, 16},
        {1, false, 54 + 8 + 8, 54 + 8, 0, 8, 2},
    };
    const SyntheticImage image = threeByTwo();
    for (const HeaderCase& c : cases) {
        ImageView view = image.view(c.depth);
        if (c.bitFields)
            view.bitFields = BitFieldMasks{};
        const auto b = bmpOf(view);
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.bitFields ? " with bit fields" : ""));
        // Fatal, since the reads below index the vector without a bounds check.
        ASSERT_EQ(b.size(), c.fileSize);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le32(b, 2), c.fileSize);
        EXPECT_EQ(le32(b, 6), 0u);
        EXPECT_EQ(le32(b, 10), c.pixelOffset);
        EXPECT_EQ(le32(b, 14), 40u);
        EXPECT_EQ(le32(b, 18), 3u);
        // The height is positive, which in this format means that the rows run from the bottom up.
        EXPECT_EQ(le32(b, 22), 2u);
        EXPECT_EQ(le16(b, 26), 1u);
        EXPECT_EQ(le16(b, 28), static_cast<std::uint32_t>(c.depth));
        EXPECT_EQ(le32(b, 30), c.compression);
        EXPECT_EQ(le32(b, 34), c.imageSize);
        EXPECT_EQ(le32(b, 38), 0u);
        EXPECT_EQ(le32(b, 42), 0u);
        EXPECT_EQ(le32(b, 46), c.colorsUsed);
        EXPECT_EQ(le32(b, 50), 0u);
    }
}

TEST(BmpWriter, ThirtyTwoBitsThreeByTwo)
{
    const auto b = bmpOf(threeByTwo().view(32));
    const std::vector<std::uint8_t> pixels(b.begin() + 54, b.end());
    // The fourth byte of each pixel is 0, although the image's pixels have 0xFF in their top byte.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{
                          0x0C, 0x0B, 0x0A, 0, 0x0F, 0x0E, 0x0D, 0, 0x12, 0x11, 0x10, 0, // bottom row first
                          0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0, 0x09, 0x08, 0x07, 0,
                      }));
}

TEST(BmpWriter, TwentyFourBitsPadRowsWithZeros)
{
    const auto b = bmpOf(threeByTwo().view(24));
    const std::vector<std::uint8_t> pixels(b.begin() + 54, b.end());
    // Three pixels take 9 bytes and a row must fill a multiple of 4, hence three zeros after each
    // row, the last one in the file included.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{
                          0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                          0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0,
                      }));
}

TEST(BmpWriter, SixteenBitsWithAndWithoutBitFields)
{
    SyntheticImage image = filledImage(1, 1, 0xFFF8FC08); // r 31, g 63 (5 bits: 31), b 1
    const auto plain = bmpOf(image.view(16));
    // Without masks a pixel is 5-5-5: 0xF8 >> 3 = 31, 0xFC >> 3 = 31 and 0x08 >> 3 = 1.
    EXPECT_EQ(le16(plain, 54), (31u << 10) | (31u << 5) | 1u);
    EXPECT_EQ(le16(plain, 56), 0u) << "row padding";

    ImageView defaults = image.view(16);
    defaults.bitFields = BitFieldMasks{};
    // The masks take the 12 bytes from 54 to 65, so the pixel moves to 66. The default masks
    // describe the same 5-5-5 layout, and its value stays the same.
    const auto withDefaults = bmpOf(defaults);
    EXPECT_EQ(le32(withDefaults, 54), 0x7C00u);
    EXPECT_EQ(le32(withDefaults, 58), 0x03E0u);
    EXPECT_EQ(le32(withDefaults, 62), 0x001Fu);
    EXPECT_EQ(le16(withDefaults, 66), (31u << 10) | (31u << 5) | 1u);

    ImageView rgb565 = image.view(16);
    // Six bits of green keep 0xFC >> 2 = 63 where five gave 31, so the packing has to follow the
    // masks it is given.
    rgb565.bitFields = BitFieldMasks{0xF800, 0x07E0, 0x001F};
    const auto with565 = bmpOf(rgb565);
    EXPECT_EQ(le32(with565, 54), 0xF800u);
    EXPECT_EQ(le16(with565, 66), (31u << 11) | (63u << 5) | 1u);
}

TEST(BmpWriter, ThirtyTwoBitsWithBitFieldsWritesTheMasks)
{
    const SyntheticImage image = threeByTwo();
    ImageView view = image.view(32);
    view.bitFields = BitFieldMasks{};
    const auto b = bmpOf(view);
    EXPECT_EQ(le32(b, 54), 0x00FF0000u);
    EXPECT_EQ(le32(b, 58), 0x0000FF00u);
    EXPECT_EQ(le32(b, 62), 0x000000FFu);
    // The first pixel in the file is the left one of the bottom row, 0xFF0A0B0C; no mask covers
    // its top byte, which is written as 0.
    EXPECT_EQ(le32(b, 66), 0x000A0B0Cu);
}

TEST(BmpWriter, IndexedDepthsWriteTheColorTableAndPackedIndices)
{
    SyntheticImage image = threeByTwo();
    image.indices = {1, 0, 1, 0, 1, 1};
    ImageView one = image.view(1);
    one.colorTable = {colorOf(1, 2, 3), colorOf(250, 251, 252)};
    const auto b = bmpOf(one);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54, b.begin() + 62), (std::vector<std::uint8_t>{3, 2, 1, 0, 252, 251, 250, 0}));
    // The leftmost pixel goes into the highest bit: the bottom row 0, 1, 1 is 011 and five zero
    // bits, 0x60, and the top row 1, 0, 1 is 0xA0.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 62, b.end()), (std::vector<std::uint8_t>{0x60, 0, 0, 0, 0xA0, 0, 0, 0}));

    image.indices = {0xF, 0x1, 0xA, 0x2, 0x3, 0x4};
    const auto four = bmpOf(image.view(4));
    // Two pixels share a byte, the left one in the high half: 2, 3, 4 become 0x23 0x40, the unused
    // half being zero. Counting from the end skips the headers and the colour table.
    EXPECT_EQ(std::vector<std::uint8_t>(four.end() - 8, four.end()), (std::vector<std::uint8_t>{0x23, 0x40, 0, 0, 0xF1, 0xA0, 0, 0}));
}

// The kit's decoder, read from the format's layout, gets back every pixel, over the writers'
// sizes, which exercise every row padding.
TEST(BmpWriter, TheDecoderReadsBackEveryPixel)
{
    unsigned seed = 1;
    for (const ImageSize& size : kWriterSizes) {
        // 16 bits is left out, because five bits per channel cannot give back every 8-bit value.
        for (const int depth : {32, 24, 8, 4, 1}) {
            const SyntheticImage image = randomImage(size.width, size.height, seed++, depth == 32 || depth == 24 ? 8 : depth);
            ImageView view = image.view(depth);
            for (int i = 0; i < view.colorTableEntries(); ++i)
                view.colorTable.push_back(colorOf(i * 7, 255 - i, i * 3));
            const DecodedImage decoded = decodeBmp(bmpOf(view));
            ASSERT_TRUE(decoded.ok()) << decoded.problem;
            ASSERT_EQ(decoded.width, size.width);
            ASSERT_EQ(decoded.height, size.height);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    // An indexed pixel must come back as the colour its index selects, a direct
                    // one as the image's own pixel.
                    const Pixel expected = view.indexed() ? pixelOf(view.colorTableEntry(image.indices[static_cast<std::size_t>(y * size.width + x)]))
                                                          : image.at(x, y);
                    ASSERT_EQ(decoded.at(x, y), expected) << "depth " << depth << " at " << x << "," << y;
                }
        }
    }
}

// Written from the top, a few rows at a time at their places in the file, an image gives the
// same bytes, over every size and depth and over tall images of many pieces; the rows are asked
// for from the top, each once, so that a writer beside a drawing waits for no later row.
TEST(BmpWriter, RowsFromTheTopGiveTheSameBytes)
{
    std::vector<ImageSize> sizes(std::begin(kWriterSizes), std::end(kWriterSizes));
    sizes.push_back({301, 900});
    sizes.push_back({20000, 9});
    unsigned seed = 100;
    for (const ImageSize& size : sizes) {
        for (const int depth : {32, 24, 16, 8, 4, 1}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", depth " + std::to_string(depth));
            const SyntheticImage image = randomImage(size.width, size.height, seed++, depth >= 16 ? 8 : depth);
            ImageView view = image.view(depth);
            for (int i = 0; i < view.colorTableEntries(); ++i)
                view.colorTable.push_back(colorOf(i * 5, 255 - i, i));
            std::vector<int> order;
            ImageView watched = view;
            // The wrappers note the row and pass the call on to view, whose own callbacks stay
            // unwatched, so writing the reference adds nothing to order.
            watched.pixelRow = [&](int y) { order.push_back(y); return view.pixelRow(y); };
            watched.indexRow = [&](int y) { order.push_back(y); return view.indexRow(y); };
            MemorySink placed;
            writeBmpFromTheTop(watched, placed);
            ASSERT_EQ(placed.bytes(), bmpOf(view));
            // The rows come in pieces from the top: each piece the rows right below the last
            // one, asked for from its lowest row up, as the file holds them.
            int next = 0;
            // With pieces of three rows, order would be 2, 1, 0, 5, 4, 3: the first piece starts
            // at 2 and runs down to 0, next becomes 3, and the second runs from 5 down to 3. The
            // size of a piece is left to the writer.
            for (std::size_t i = 0; i < order.size();) {
                const int lowest = order[i];
                // A row asked for twice would lie below next and stop the test here. The check
                // also makes the inner loop run at least once, so that i advances and the outer
                // loop ends.
                ASSERT_GE(lowest, next);
                for (int y = lowest; y >= next; --y, ++i)
                    ASSERT_EQ(order.at(i), y);
                next = lowest + 1;
            }
            // Catches rows missing at the bottom of the image, which the loop alone would not
            // notice.
            EXPECT_EQ(next, size.height);
        }
    }
    MemorySink none;
    writeBmpFromTheTop(filledImage(0, 4, 0).view(), none);
    EXPECT_TRUE(none.bytes().empty());
}

TEST(BmpWriter, AnImageWithoutPixelsWritesNothing)
{
    for (const ImageSize& size : kEmptySizes) {
        const SyntheticImage image = filledImage(size.width, size.height, 0);
        EXPECT_TRUE(bmpOf(image.view()).empty());
        // The export still replaces the file: the earlier content is gone and no bytes take its
        // place.
        EXPECT_EQ(bytesWrittenOver("previous", [&](const std::string& path) { exportBmp(image.view(), path); }), "");
    }
}

} // namespace
