/*
 * Tests the PNG writer both by its bytes and by the pixels that libpng reads back. A view is
 * encoded into memory by pngOf, cut into chunks with their CRCs checked by chunksOf, and its image
 * data joined and inflated to reach the filtered rows. The tests cover truecolor and palette
 * images, the splitting of the data into IDAT chunks, and images without pixels. PngEncoder must
 * keep its own copy of the pixels, and writeTruecolorPng, which asks for rows as it writes, must
 * give the same bytes.
 */
#include "files/png_encoder.h"
#include "image_decoders.h"
#include "scratch_folder.h"
#include "synthetic_image.h"
#include "writer_sizes.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace pelvoran;
using namespace pelvoran::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

// crc is the value stored in the file; it covers type and data but not the length.
struct Chunk {
    std::string type;
    Bytes data;
    std::uint32_t crc = 0;
};

// Reads a big-endian number; the caller makes sure that four bytes are there. The first byte is
// cast before its shift because it would otherwise be an int, and 0x80 or more shifted by 24 would
// reach the sign bit.
std::uint32_t be32(const Bytes& b, std::size_t at)
{
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The PNG CRC-32 (reflected polynomial 0xEDB88320), bit by bit, apart from zlib's table-driven one.
std::uint32_t referenceCrc(const std::string& type, const Bytes& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    // The byte goes into the low eight bits, which are then shifted out one by one; each 1 that
    // leaves brings the polynomial in.
    const auto step = [&crc](std::uint8_t byte) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    };
    for (const char c : type)
        step(static_cast<std::uint8_t>(c));
    for (const std::uint8_t b : data)
        step(b);
    // PNG starts from all ones and inverts the result. For "IEND" without data this gives
    // 0xAE426082, the four bytes that OneWhitePixel expects at the end of the file.
    return crc ^ 0xFFFFFFFFu;
}

// The chunks after the signature; every CRC checked on the way.
std::vector<Chunk> chunksOf(const Bytes& png)
{
    static const Bytes signature = {137, 80, 78, 71, 13, 10, 26, 10};
    EXPECT_GE(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // A chunk without data still takes 12 bytes: length, type and CRC.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(png, at);
        Chunk chunk;
        chunk.type.assign(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        // For the 13 bytes of IHDR at offset 8, the data runs from 16 up to 29, the CRC from 29 up
        // to 33, and the next chunk starts at 8 + 12 + 13 = 33.
        chunk.data.assign(png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + length));
        chunk.crc = be32(png, at + 8 + length);
        EXPECT_EQ(chunk.crc, referenceCrc(chunk.type, chunk.data)) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "nothing after the last chunk";
    return chunks;
}

std::vector<std::string> typesOf(const std::vector<Chunk>& chunks)
{
    std::vector<std::string> types;
    for (const Chunk& c : chunks)
        types.push_back(c.type);
    return types;
}

// The IDAT chunks together hold one zlib stream, and a border between them may fall anywhere in
// it, so they are joined before inflating.
Bytes idatData(const std::vector<Chunk>& chunks)
{
    Bytes all;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT")
            all.insert(all.end(), c.data.begin(), c.data.end());
    return all;
}

Bytes inflated(const Bytes& zlibStream)
{
    z_stream s{};
    EXPECT_EQ(inflateInit(&s), Z_OK);
    Bytes out(1 << 16);
    Bytes result;
    // zlib declares its input pointer without const but does not write through it.
    s.next_in = const_cast<Bytef*>(zlibStream.data());
    s.avail_in = static_cast<uInt>(zlibStream.size());
    int status = Z_OK;
    // Z_OK means that there may be more to come. A stream that is cut short ends the loop with an
    // error code instead of Z_STREAM_END, which the check below reports.
    while (status == Z_OK) {
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        status = inflate(&s, Z_NO_FLUSH);
        // avail_out is the space left over, so the difference is what this round produced.
        result.insert(result.end(), out.begin(), out.begin() + static_cast<long>(out.size() - s.avail_out));
    }
    EXPECT_EQ(status, Z_STREAM_END);
    EXPECT_EQ(s.avail_in, 0u) << "one complete stream, nothing after it";
    inflateEnd(&s);
    return result;
}

Bytes pngOf(const ImageView& view)
{
    PngEncoder encoder;
    encoder.assignImage(view);
    MemorySink sink;
    encoder.writeTo(sink);
    return sink.bytes();
}

// libpng's reading of the file, as 0xFFRRGGBB pixels whatever the colour type.
DecodedImage decodeWithLibpng(const Bytes& png)
{
    DecodedImage d = decodePng(png);
    EXPECT_TRUE(d.ok()) << d.problem;
    return d;
}

TEST(PngEncoder, OneWhitePixel)
{
    const SyntheticImage image = filledImage(1, 1, 0xFFFFFFFF);
    const Bytes png = pngOf(image.view());
    const auto chunks = chunksOf(png);
    ASSERT_EQ(typesOf(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Width 1, height 1, 8 bits per sample, color type 2 for truecolor, then zeros for
    // compression, filter method and no interlacing.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0}));
    // Filter type 1, then the pixel as it is, since there is none to its left to subtract.
    EXPECT_EQ(inflated(chunks[1].data), (Bytes{1, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(png.end() - 12, png.end()), (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
    EXPECT_EQ(chunks[1].data[0], 0x78);
    // zlib writes 0xDA for levels 7 to 9 alike, so this byte rules out the lower levels.
    EXPECT_EQ(chunks[1].data[1], 0xDA) << "level 7, window bits 15";
}

TEST(PngEncoder, SubFilterOfTwoPixels)
{
    SyntheticImage image = filledImage(2, 1, 0);
    image.pixels = {0xFF0A141E, 0xFF0F1928};
    // Each channel is stored as its difference from the same channel one pixel to the left: 0x0F -
    // 0x0A = 5, 0x19 - 0x14 = 5 and 0x28 - 0x1E = 0x0A.
    EXPECT_EQ(inflated(idatData(chunksOf(pngOf(image.view())))), (Bytes{1, 0x0A, 0x14, 0x1E, 0x05, 0x05, 0x0A}));
}

TEST(PngEncoder, EveryRowStartsWithTheSubFilterByte)
{
    const SyntheticImage image = randomImage(13, 29, 3);
    const Bytes rows = inflated(idatData(chunksOf(pngOf(image.view()))));
    // One filter byte and 13 pixels of three bytes make 40 bytes a row.
    const std::size_t stride = 1 + 13 * 3;
    ASSERT_EQ(rows.size(), stride * 29);
    for (std::size_t y = 0; y < 29; ++y)
        EXPECT_EQ(rows[y * stride], 1) << "row " << y;
}

// Encode, then decode with libpng: every pixel back, over the writers' sizes.
TEST(PngEncoder, LibpngReadsBackEveryPixel)
{
    unsigned seed = 10;
    for (const ImageSize& size : kWriterSizes) {
        // The depth of the view must not narrow the samples: at 16 bits too, the pixels come back
        // exactly as they were.
        for (const int depth : {32, 24, 16}) {
            const SyntheticImage image = randomImage(size.width, size.height, seed++);
            const Bytes png = pngOf(image.view(depth));
            const auto chunks = chunksOf(png);
            // Bit depth and color type follow the four bytes each of width and height.
            EXPECT_EQ(chunks.front().data[8], 8);
            EXPECT_EQ(chunks.front().data[9], 2) << "truecolor at every depth above 8";
            const DecodedImage d = decodeWithLibpng(png);
            ASSERT_EQ(d.width, size.width);
            ASSERT_EQ(d.height, size.height);
            EXPECT_EQ(d.pixels, image.pixels) << size.width << " x " << size.height;
        }
    }
}

TEST(PngEncoder, IndexedDepthsWriteThePaletteAndPackedIndices)
{
    unsigned seed = 40;
    for (const ImageSize& size : kWriterSizes) {
        for (const int depth : {8, 4, 1}) {
            const SyntheticImage image = randomImage(size.width, size.height, seed++, depth);
            ImageView view = image.view(depth);
            for (int i = 0; i < (1 << depth); ++i)
                view.colorTable.push_back(colorOf(i, 255 - i, (i * 37) & 0xFF));
            const Bytes png = pngOf(view);
            const auto chunks = chunksOf(png);
            // The palette has to stand before the image data that refers to it.
            ASSERT_EQ(typesOf(chunks).at(1), "PLTE");
            EXPECT_EQ(chunks[0].data[8], depth);
            EXPECT_EQ(chunks[0].data[9], 3);
            // Three bytes for each of the 2^depth entries: 768, 48 or 6.
            EXPECT_EQ(chunks[1].data.size(), static_cast<std::size_t>(3 << depth));
            const DecodedImage d = decodeWithLibpng(png);
            ASSERT_EQ(d.width, size.width);
            for (std::size_t i = 0; i < image.indices.size(); ++i)
                ASSERT_EQ(d.pixels[i], pixelOf(view.colorTableEntry(image.indices[i]))) << "depth " << depth << " pixel " << i;
            const Bytes rows = inflated(idatData(chunks));
            // Indices are packed and each row is filled up to a whole byte: 13 pixels at depth 4
            // are 52 bits, so 7 bytes, and 8 with the filter byte.
            const std::size_t stride = 1 + (static_cast<std::size_t>(size.width) * static_cast<std::size_t>(depth) + 7) / 8;
            ASSERT_EQ(rows.size(), stride * static_cast<std::size_t>(size.height));
        }
    }
}

// One row of random indices, width chosen so that the compressed data has a given size.
std::vector<Chunk> chunksOfCompressedSize(std::size_t wanted)
{
    // Random bytes hardly compress, so the compressed size stays near the width, and 200 to either
    // side is enough to search. The fixed seed makes each run try the same rows.
    for (int width = static_cast<int>(wanted) - 200; width < static_cast<int>(wanted) + 200; ++width) {
        const SyntheticImage image = randomImage(width, 1, 99, 8);
        const auto chunks = chunksOf(pngOf(image.view(8)));
        if (idatData(chunks).size() == wanted)
            return chunks;
    }
    ADD_FAILURE() << "no width gives " << wanted << " compressed bytes";
    return {};
}

std::vector<std::size_t> idatSizes(const std::vector<Chunk>& chunks)
{
    std::vector<std::size_t> sizes;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT")
            sizes.push_back(c.data.size());
    return sizes;
}

TEST(PngEncoder, ImageDataSplitsAt65535Bytes)
{
    // 70000 leaves 70000 - 65535 = 4465 for a second chunk. Exactly 65535 must not be followed by
    // an empty chunk, and one byte more must open a new one.
    EXPECT_EQ(idatSizes(chunksOfCompressedSize(70000)), (std::vector<std::size_t>{65535, 4465}));
    EXPECT_EQ(idatSizes(chunksOfCompressedSize(65535)), (std::vector<std::size_t>{65535}));
    EXPECT_EQ(idatSizes(chunksOfCompressedSize(65536)), (std::vector<std::size_t>{65535, 1}));

    const SyntheticImage noise = randomImage(300, 300, 5);
    const Bytes png = pngOf(noise.view());
    const auto chunks = chunksOf(png);
    const auto sizes = idatSizes(chunks);
    // The rows come to 300 * 901 = 270300 bytes of noise, which hardly shrink, while four full
    // chunks hold 262140.
    ASSERT_GE(sizes.size(), 4u);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 65535u);
    EXPECT_EQ(decodeWithLibpng(png).pixels, noise.pixels);
    const auto types = typesOf(chunks);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
}

TEST(PngEncoder, ThePixelsAreCapturedByAssignImage)
{
    SyntheticImage image = randomImage(5, 4, 8);
    const Bytes expected = pngOf(image.view());
    PngEncoder encoder;
    encoder.assignImage(image.view());
    // Painting the source black after assignImage shows whether the encoder still reads from it
    // when it writes.
    image.pixels.assign(image.pixels.size(), 0xFF000000);
    MemorySink sink;
    encoder.writeTo(sink);
    EXPECT_EQ(sink.bytes(), expected);

    // The second image has another size, so rows or dimensions kept from the first would change
    // the bytes.
    const SyntheticImage other = randomImage(2, 9, 9);
    encoder.assignImage(other.view());
    MemorySink second;
    encoder.writeTo(second);
    EXPECT_EQ(second.bytes(), pngOf(other.view())) << "a second assignImage starts over";
}

TEST(PngEncoder, AnImageWithoutPixelsWritesNothing)
{
    for (const ImageSize& size : kEmptySizes) {
        const SyntheticImage image = filledImage(size.width, size.height, 0);
        // Nothing at all is written, not even the signature.
        EXPECT_TRUE(pngOf(image.view()).empty());
        EXPECT_EQ(bytesWrittenOver("previous", [&](const std::string& path) { exportPng(image.view(), path); }), "");
    }
}

} // namespace

TEST(PngEncoder, WritingAsTheRowsComeGivesTheSameBytes)
{
    // Sizes around the rows given to the compressor at once, noise and flat areas, one pixel.
    const SyntheticImage images[] = {randomImage(1, 1, 1), randomImage(7, 300, 2), randomImage(300, 300, 5),
                                     randomImage(21846, 3, 6), filledImage(5000, 40, 0xFF123456)};
    // A row of the image 21846 pixels wide takes 1 + 3 * 21846 = 65539 bytes, so a single row is
    // already larger than 64 KiB.
    for (const SyntheticImage& image : images) {
        SCOPED_TRACE(std::to_string(image.width) + " x " + std::to_string(image.height));
        ImageView view = image.view();
        int asked = 0; // the rows are asked for once each, from the top down
        // Taken before pixelRow is replaced, because the wrapper must call the original; going
        // through view.pixelRow there would call the wrapper itself without end.
        const auto rowOf = view.pixelRow;
        view.pixelRow = [&](int y) {
            // A row that is skipped, repeated or out of order breaks this count, and the check
            // after the call makes sure that none is left out at the bottom.
            EXPECT_EQ(y, asked++);
            return rowOf(y);
        };
        MemorySink sink;
        writeTruecolorPng(view, sink);
        EXPECT_EQ(asked, image.height);
        // This view is a new one without the wrapper, so its rows are not counted.
        EXPECT_EQ(sink.bytes(), pngOf(image.view()));
    }
    MemorySink none;
    writeTruecolorPng(filledImage(0, 5, 0).view(), none);
    EXPECT_TRUE(none.bytes().empty());
}
