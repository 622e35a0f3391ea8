/*
 * Tests the JPEG encoder from three sides: its bytes against a reference encoder, its marker
 * segments against expected values, and its decoded pixels against the input. Synthetic images go
 * through encodeJpeg in memory; the stream is then compared whole, cut up by segmentsOf, or read
 * back by decodeJpeg. The tests that go through exportJpeg check instead what happens to a file on
 * disk when the image is too large or has no pixels.
 */
#include "expect_system_error.h"
#include "files/jpeg_writer.h"
#include "image_decoders.h"
#include "reference_jpeg.h"
#include "scratch_folder.h"
#include "synthetic_image.h"
#include "writer_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelvoran;
using namespace pelvoran::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

// marker is the byte that follows 0xFF. SOI and EOI have no length field in the stream, so they
// are kept with empty data.
struct Segment {
    std::uint8_t marker = 0;
    Bytes data; // without the length field
};

// The marker segments up to SOS, then EOI when the file ends with it.
std::vector<Segment> segmentsOf(const Bytes& jpeg)
{
    std::vector<Segment> segments;
    EXPECT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8) << "SOI";
    segments.push_back({0xD8, {}});
    std::size_t at = 2;
    // A step needs four bytes: 0xFF, the marker and the two-byte length.
    while (at + 4 <= jpeg.size()) {
        EXPECT_EQ(jpeg[at], 0xFF);
        const std::uint8_t marker = jpeg[at + 1];
        // The length is big-endian and counts its own two bytes but not the marker's. A
        // quantization segment with 65 data bytes has length 67: its data runs from at + 4 up to
        // at + 69, where the next marker starts.
        const std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
        segments.push_back({marker, Bytes(jpeg.begin() + static_cast<long>(at + 4), jpeg.begin() + static_cast<long>(at + 2 + length))});
        at += 2 + length;
        // Entropy-coded data follows the SOS header without any length, so walking on would take
        // compressed bytes for markers. EOI is therefore looked for at the end of the file.
        if (marker == 0xDA)
            break;
    }
    if (jpeg.size() >= 2 && jpeg[jpeg.size() - 2] == 0xFF && jpeg.back() == 0xD9)
        segments.push_back({0xD9, {}});
    return segments;
}

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF2080C0 gives 0x20, 0x80
// and 0xC0.
int pixelRed(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
int pixelGreen(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
int pixelBlue(Pixel p) { return static_cast<int>(p & 0xFF); }

// ITU-T T.81 Annex K, tables K.1 and K.2, in natural order.
constexpr int kLuminance[64] = {
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Position in natural order of the k-th entry in zigzag order, as DQT stores them.
constexpr int kZigzag[64] = {
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Builds the 65 data bytes of one DQT segment. Quality 70 scales the Annex K values to 200 - 2 *
// 70 = 60 percent, and the zigzag order puts them where the stream has them.
Bytes qualitySeventyTable(int id, const int (&natural)[64])
{
    Bytes table = {static_cast<std::uint8_t>(id)}; // 8-bit entries, table id
    for (const int position : kZigzag) {
        // Adding 50 rounds to the nearest integer: 16 becomes 1010 / 100 = 10 and 11 becomes 710 /
        // 100 = 7.
        const int v = (natural[position] * 60 + 50) / 100;
        // A divisor of 0 is not allowed and an 8-bit entry ends at 255. The two tables here give 6
        // to 73, so the clamp changes none of their values.
        table.push_back(static_cast<std::uint8_t>(std::clamp(v, 1, 255)));
    }
    return table;
}

// The reference encoder on the image's red, green, blue rows.
Bytes referenceJpegOf(const SyntheticImage& image)
{
    Bytes rgb;
    appendRgb(rgb, image.pixels.data(), image.pixels.size());
    return referenceJpeg(rgb, image.width, image.height);
}

// The writer hands the codec the surface's rows as they lie in memory; the stream must be the
// one that red, green, blue rows give.
TEST(JpegWriter, TheStreamIsTheOneOfRedGreenBlueRows)
{
    // Each size gets its own seed, so a failure comes back with the same pixels.
    unsigned seed = 60;
    for (const ImageSize& size : kWriterSizes) {
        const SyntheticImage image = randomImage(size.width, size.height, seed++);
        EXPECT_EQ(encodeJpeg(image.view()), referenceJpegOf(image)) << size.width << " x " << size.height;
    }
}

TEST(JpegWriter, MarkersAndTablesAreTheBaselineOnes)
{
    // Neither 19 nor 11 is a multiple of the 16-pixel block that 2 x 2 sampling needs, so the
    // frame header must show the true size and not the padded one.
    const SyntheticImage image = randomImage(19, 11, 4);
    const Bytes jpeg = encodeJpeg(image.view());
    const auto segments = segmentsOf(jpeg);
    std::vector<int> markers;
    for (const Segment& s : segments)
        markers.push_back(s.marker);
    // SOI, APP0, two DQT, SOF0, four DHT, SOS, EOI: each table has a segment of its own.
    EXPECT_EQ(markers, (std::vector<int>{0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9}));
    // The checks below index up to segment 9, so a wrong count has to end the test here.
    ASSERT_EQ(segments.size(), 11u);

    EXPECT_EQ(segments[1].data, (Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}))
        << "JFIF 1.01, density unit 0, density 1 x 1, no thumbnail";
    EXPECT_EQ(segments[2].data, qualitySeventyTable(0, kLuminance));
    EXPECT_EQ(segments[3].data, qualitySeventyTable(1, kChrominance));
    // The height, 0 and 11, comes before the width, 0 and 19.
    EXPECT_EQ(segments[4].data, (Bytes{8, 0, 11, 0, 19, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}))
        << "8-bit samples, Y 2 x 2 with table 0, Cb and Cr 1 x 1 with table 1";
    // DC 0, AC 0, DC 1, AC 1, each the Annex K.3 table.
    EXPECT_EQ(Bytes(segments[5].data.begin(), segments[5].data.begin() + 17), (Bytes{0x00, 0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    // The high half of this byte is the table class, 0 for DC and 1 for AC, and the low half is
    // the table id. The sixteen bytes after it count the codes of length 1 to 16.
    EXPECT_EQ(segments[6].data.at(0), 0x10);
    EXPECT_EQ(Bytes(segments[6].data.begin() + 1, segments[6].data.begin() + 17), (Bytes{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D}));
    // One byte for class and id, sixteen counts, then one symbol for each code: the counts above
    // add up to 162.
    EXPECT_EQ(segments[6].data.size(), 1u + 16 + 162);
    EXPECT_EQ(segments[7].data.at(0), 0x01);
    EXPECT_EQ(Bytes(segments[7].data.begin() + 1, segments[7].data.begin() + 17), (Bytes{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(segments[8].data.at(0), 0x11);
    EXPECT_EQ(Bytes(segments[8].data.begin() + 1, segments[8].data.begin() + 17), (Bytes{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}));
    EXPECT_EQ(segments[9].data, (Bytes{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0})) << "one interleaved baseline scan";
}

TEST(JpegWriter, DecodesToTheImageSize)
{
    unsigned seed = 20;
    for (const ImageSize& size : kWriterSizes) {
        const SyntheticImage image = randomImage(size.width, size.height, seed++);
        const DecodedImage d = decodeJpeg(encodeJpeg(image.view()));
        ASSERT_TRUE(d.ok()) << size.width << " x " << size.height << ": " << d.problem;
        EXPECT_EQ(d.width, size.width);
        EXPECT_EQ(d.height, size.height);
    }
}

TEST(JpegWriter, AFlatColorComesBackClose)
{
    const SyntheticImage image = filledImage(24, 10, 0xFF2080C0);
    const DecodedImage d = decodeJpeg(encodeJpeg(image.view()));
    ASSERT_TRUE(d.ok()) << d.problem;
    for (const Pixel p : d.pixels) {
        // Color conversion and quantization round even a flat area, so each channel may be off by
        // 3.
        EXPECT_NEAR(pixelRed(p), 0x20, 3);
        EXPECT_NEAR(pixelGreen(p), 0x80, 3);
        EXPECT_NEAR(pixelBlue(p), 0xC0, 3);
    }
}

TEST(JpegWriter, IndexedImagesGoThroughTheirColorTable)
{
    // The image is filled with 0, so the color expected below can only come from the table.
    SyntheticImage image = filledImage(8, 8, 0);
    ImageView view = image.view(8);
    view.colorTable = {colorOf(200, 100, 50)};
    const DecodedImage d = decodeJpeg(encodeJpeg(view));
    ASSERT_TRUE(d.ok()) << d.problem;
    EXPECT_NEAR(pixelRed(d.at(0, 0)), 200, 3);
    EXPECT_NEAR(pixelGreen(d.at(0, 0)), 100, 3);
    EXPECT_NEAR(pixelBlue(d.at(0, 0)), 50, 3);
}

TEST(JpegWriter, ImagesBeyond65500PixelsAreErrorForty)
{
    const SyntheticImage wide = filledImage(65501, 1, 0xFF000000);
    const SyntheticImage high = filledImage(1, 65501, 0xFF000000);
    const SyntheticImage largest = filledImage(65500, 1, 0xFF000000);
    // Width and height are limited separately, and 65500 itself still passes; an empty message
    // means no error.
    EXPECT_EQ(systemErrorMessage([&] { encodeJpeg(wide.view()); }), "JPEG エラー #40");
    EXPECT_EQ(systemErrorMessage([&] { encodeJpeg(high.view()); }), "JPEG エラー #40");
    EXPECT_EQ(systemErrorMessage([&] { encodeJpeg(largest.view()); }), "");
}

TEST(JpegWriter, TheSizeErrorLeavesThePreviousFile)
{
    ScratchFolder dir;
    const std::string path = dir.path("strip.jpg");
    writeBytes(path, "previous");
    const SyntheticImage wide = filledImage(65501, 2, 0xFF000000);
    expectSystemError([&] { exportJpeg(wide.view(), path); }, "JPEG エラー #40");
    EXPECT_EQ(readBytes(path), "previous");
    EXPECT_EQ(dir.names(), Names{"strip.jpg"});
}

TEST(JpegWriter, AnImageWithoutPixelsWritesAnEmptyFile)
{
    for (const ImageSize& size : kEmptySizes) {
        const SyntheticImage empty = filledImage(size.width, size.height, 0);
        // Having no pixels is not an error: the previous content gives way to zero bytes, whereas
        // the size error above keeps it.
        EXPECT_EQ(bytesWrittenOver("previous", [&](const std::string& path) { exportJpeg(empty.view(), path); }), "");
    }
}

TEST(JpegWriter, TheSameImageGivesTheSameBytes)
{
    const SyntheticImage image = randomImage(123, 45, 6);
    // State left over from the first call would show as a difference in the second.
    EXPECT_EQ(encodeJpeg(image.view()), encodeJpeg(image.view()));
}

} // namespace
