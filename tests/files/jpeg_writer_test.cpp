#include "document/system_error.h"
#include "files/jpeg_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

using namespace pelvoran;
using namespace pelvoran::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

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
    while (at + 4 <= jpeg.size()) {
        EXPECT_EQ(jpeg[at], 0xFF);
        const std::uint8_t marker = jpeg[at + 1];
        const std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
        segments.push_back({marker, Bytes(jpeg.begin() + static_cast<long>(at + 4), jpeg.begin() + static_cast<long>(at + 2 + length))});
        at += 2 + length;
        if (marker == 0xDA)
            break;
    }
    if (jpeg.size() >= 2 && jpeg[jpeg.size() - 2] == 0xFF && jpeg.back() == 0xD9)
        segments.push_back({0xD9, {}});
    return segments;
}

struct DecodeErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg's reading of the stream as RGB.
struct Decoded {
    bool ok = false;
    int width = 0;
    int height = 0;
    Bytes rgb;
};

// Decodes with plain C state only, since a decoding error jumps back here.
bool decodeInto(const Bytes& jpeg, Decoded& d, jpeg_decompress_struct& cinfo, DecodeErrors& errors)
{
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<DecodeErrors*>(c->err)->jump, 1); };
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.rgb.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = d.rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * static_cast<std::size_t>(d.width) * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Decoded decode(const Bytes& jpeg)
{
    Decoded d;
    jpeg_decompress_struct cinfo{};
    DecodeErrors errors{};
    d.ok = decodeInto(jpeg, d, cinfo, errors);
    return d;
}

std::string errorOf(const ImageView& view)
{
    try {
        encodeJpeg(view);
    } catch (const SystemError& e) {
        return e.what();
    }
    return "";
}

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

Bytes qualitySeventyTable(int id, const int (&natural)[64])
{
    Bytes table = {static_cast<std::uint8_t>(id)}; // 8-bit entries, table id
    for (const int position : kZigzag) {
        const int v = (natural[position] * 60 + 50) / 100;
        table.push_back(static_cast<std::uint8_t>(std::clamp(v, 1, 255)));
    }
    return table;
}

// The listed libjpeg steps on red, green, blue rows, with libjpeg's own memory destination.
Bytes referenceJpeg(const SyntheticImage& image)
{
    std::vector<JSAMPLE> rgb;
    for (const Pixel p : image.pixels) {
        rgb.push_back(static_cast<JSAMPLE>(p >> 16));
        rgb.push_back(static_cast<JSAMPLE>(p >> 8));
        rgb.push_back(static_cast<JSAMPLE>(p));
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&cinfo, 70, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * static_cast<std::size_t>(image.width) * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The writer hands the codec the surface's rows as they lie in memory; the stream must be the
// one that red, green, blue rows give.
TEST(JpegWriter, TheStreamIsTheOneOfRedGreenBlueRows)
{
    const int sizes[][2] = {{1, 1}, {37, 1}, {1, 23}, {2, 2}, {17, 9}, {16, 16}, {301, 7}, {64, 48}};
    unsigned seed = 60;
    for (const auto& size : sizes) {
        const SyntheticImage image = randomImage(size[0], size[1], seed++);
        EXPECT_EQ(encodeJpeg(image.view()), referenceJpeg(image)) << size[0] << " x " << size[1];
    }
}

TEST(JpegWriter, MarkersAndTablesAreTheBaselineOnes)
{
    const SyntheticImage image = randomImage(19, 11, 4);
    const Bytes jpeg = encodeJpeg(image.view());
    const auto segments = segmentsOf(jpeg);
    std::vector<int> markers;
    for (const Segment& s : segments)
        markers.push_back(s.marker);
    EXPECT_EQ(markers, (std::vector<int>{0xD8, 0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9}));
    ASSERT_EQ(segments.size(), 11u);

    EXPECT_EQ(segments[1].data, (Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}))
        << "JFIF 1.01, density unit 0, density 1 x 1, no thumbnail";
    EXPECT_EQ(segments[2].data, qualitySeventyTable(0, kLuminance));
    EXPECT_EQ(segments[3].data, qualitySeventyTable(1, kChrominance));
    EXPECT_EQ(segments[4].data, (Bytes{8, 0, 11, 0, 19, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}))
        << "8-bit samples, Y 2 x 2 with table 0, Cb and Cr 1 x 1 with table 1";
    // DC 0, AC 0, DC 1, AC 1, each the Annex K.3 table.
    EXPECT_EQ(Bytes(segments[5].data.begin(), segments[5].data.begin() + 17), (Bytes{0x00, 0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(segments[6].data.at(0), 0x10);
    EXPECT_EQ(Bytes(segments[6].data.begin() + 1, segments[6].data.begin() + 17), (Bytes{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D}));
    EXPECT_EQ(segments[6].data.size(), 1u + 16 + 162);
    EXPECT_EQ(segments[7].data.at(0), 0x01);
    EXPECT_EQ(Bytes(segments[7].data.begin() + 1, segments[7].data.begin() + 17), (Bytes{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(segments[8].data.at(0), 0x11);
    EXPECT_EQ(Bytes(segments[8].data.begin() + 1, segments[8].data.begin() + 17), (Bytes{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}));
    EXPECT_EQ(segments[9].data, (Bytes{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0})) << "one interleaved baseline scan";
}

TEST(JpegWriter, DecodesToTheImageSize)
{
    const int sizes[][2] = {{1, 1}, {37, 1}, {1, 23}, {2, 2}, {17, 9}, {16, 16}, {301, 7}};
    unsigned seed = 20;
    for (const auto& size : sizes) {
        const SyntheticImage image = randomImage(size[0], size[1], seed++);
        const Decoded d = decode(encodeJpeg(image.view()));
        ASSERT_TRUE(d.ok) << size[0] << " x " << size[1];
        EXPECT_EQ(d.width, size[0]);
        EXPECT_EQ(d.height, size[1]);
    }
}

TEST(JpegWriter, AFlatColourComesBackClose)
{
    const SyntheticImage image = filledImage(24, 10, 0xFF2080C0);
    const Decoded d = decode(encodeJpeg(image.view()));
    ASSERT_TRUE(d.ok);
    for (std::size_t i = 0; i < d.rgb.size(); i += 3) {
        EXPECT_NEAR(d.rgb[i], 0x20, 3);
        EXPECT_NEAR(d.rgb[i + 1], 0x80, 3);
        EXPECT_NEAR(d.rgb[i + 2], 0xC0, 3);
    }
}

TEST(JpegWriter, IndexedImagesGoThroughTheirColourTable)
{
    SyntheticImage image = filledImage(8, 8, 0);
    ImageView view = image.view(8);
    view.colorTable = {colorOf(200, 100, 50)};
    const Decoded d = decode(encodeJpeg(view));
    ASSERT_TRUE(d.ok);
    EXPECT_NEAR(d.rgb[0], 200, 3);
    EXPECT_NEAR(d.rgb[1], 100, 3);
    EXPECT_NEAR(d.rgb[2], 50, 3);
}

TEST(JpegWriter, ImagesBeyond65500PixelsAreErrorForty)
{
    const SyntheticImage wide = filledImage(65501, 1, 0xFF000000);
    const SyntheticImage high = filledImage(1, 65501, 0xFF000000);
    const SyntheticImage largest = filledImage(65500, 1, 0xFF000000);
    EXPECT_EQ(errorOf(wide.view()), "JPEG エラー #40");
    EXPECT_EQ(errorOf(high.view()), "JPEG エラー #40");
    EXPECT_EQ(errorOf(largest.view()), "");
}

TEST(JpegWriter, TheSizeErrorLeavesThePreviousFile)
{
    ScratchDir dir;
    const std::string path = dir.path("strip.jpg");
    writeBytes(path, "previous");
    const SyntheticImage wide = filledImage(65501, 2, 0xFF000000);
    try {
        ExportJpeg(wide.view(), path);
        FAIL() << "no error";
    } catch (const SystemError& e) {
        EXPECT_EQ(std::string(e.what()), "JPEG エラー #40");
    }
    EXPECT_EQ(readBytes(path), "previous");
    EXPECT_EQ(dir.entries(), QStringList{"strip.jpg"});
}

TEST(JpegWriter, AnImageWithoutPixelsWritesAnEmptyFile)
{
    ScratchDir dir;
    const std::string path = dir.path("empty.jpg");
    writeBytes(path, "previous");
    const SyntheticImage empty = filledImage(5, 0, 0);
    ExportJpeg(empty.view(), path);
    EXPECT_EQ(readBytes(path), "");
}

TEST(JpegWriter, TheSameImageGivesTheSameBytes)
{
    const SyntheticImage image = randomImage(123, 45, 6);
    EXPECT_EQ(encodeJpeg(image.view()), encodeJpeg(image.view()));
}

} // namespace
