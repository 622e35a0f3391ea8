#include "files/png_encoder.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/byte_order.h"
#include "files/output_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace pelvoran {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::size_t kLargestIdat = 65535;
constexpr int kCompressionLevel = 7;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;
constexpr std::uint8_t kFilterSub = 1;

// A chunk: data length, type, data, and the CRC-32 of the type and the data, all big-endian.
void writeChunk(ByteSink& output, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, 8> head{};
    storeBe32(head.data(), static_cast<std::uint32_t>(size));
    for (int i = 0; i < 4; ++i)
        head[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(type[i]);
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::array<std::uint8_t, 4> tail{};
    storeBe32(tail.data(), static_cast<std::uint32_t>(crc));
    output.write(head.data(), head.size());
    if (size > 0)
        output.write(data, size);
    output.write(tail.data(), tail.size());
}

// The deflate stream of the image data, written as IDAT chunks whenever its buffer is full.
class IdatWriter {
public:
    explicit IdatWriter(ByteSink& output) : output_(output), buffer_(kLargestIdat)
    {
        if (deflateInit2(&stream_, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            throw SystemError(messages::kOutOfResources);
        resetBuffer();
    }
    ~IdatWriter() { deflateEnd(&stream_); }
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;

    void compress(const std::uint8_t* data, std::size_t size)
    {
        // zlib counts input in 32 bits; a row may be longer.
        constexpr std::size_t kLargestPiece = 1u << 30;
        while (size > 0) {
            const std::size_t piece = std::min(size, kLargestPiece);
            stream_.next_in = const_cast<Bytef*>(data);
            stream_.avail_in = static_cast<uInt>(piece);
            while (stream_.avail_in > 0) {
                if (deflate(&stream_, Z_NO_FLUSH) != Z_OK)
                    throw std::logic_error("deflate stream error");
                if (stream_.avail_out == 0)
                    writeFullBuffer();
            }
            data += piece;
            size -= piece;
        }
    }

    void finish()
    {
        for (;;) {
            const int result = deflate(&stream_, Z_FINISH);
            if (result == Z_STREAM_END)
                break;
            if (result != Z_OK)
                throw std::logic_error("deflate stream error");
            if (stream_.avail_out == 0)
                writeFullBuffer();
        }
        const std::size_t rest = kLargestIdat - stream_.avail_out;
        if (rest > 0)
            writeChunk(output_, "IDAT", buffer_.data(), rest);
    }

private:
    void resetBuffer()
    {
        stream_.next_out = buffer_.data();
        stream_.avail_out = static_cast<uInt>(kLargestIdat);
    }
    void writeFullBuffer()
    {
        writeChunk(output_, "IDAT", buffer_.data(), kLargestIdat);
        resetBuffer();
    }

    ByteSink& output_;
    std::vector<std::uint8_t> buffer_;
    z_stream stream_{};
};

// Byte-wise a - b modulo 256 in each of the four bytes, without borrows between them.
constexpr std::uint32_t subtractBytes(std::uint32_t a, std::uint32_t b)
{
    constexpr std::uint32_t high = 0x80808080u;
    return ((a | high) - (b & ~high)) ^ ((a ^ ~b) & high);
}

// Red, green, blue of a 0x..RRGGBB word; writes a fourth byte after them, which the next
// pixel overwrites.
inline void storeRgbAndOneMore(std::uint8_t* out, std::uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint32_t bytes = __builtin_bswap32(v << 8);
        std::memcpy(out, &bytes, 4);
    } else {
        out[0] = static_cast<std::uint8_t>(v >> 16);
        out[1] = static_cast<std::uint8_t>(v >> 8);
        out[2] = static_cast<std::uint8_t>(v);
        out[3] = 0;
    }
}

// Red, green, blue per pixel, each byte less the same byte of the pixel to its left.
void filterTruecolorRow(const Pixel* pixels, std::uint32_t width, std::uint8_t* out)
{
    std::uint32_t left = 0; // bytes left of the row count as 0
    for (std::uint32_t x = 0; x + 1 < width; ++x) {
        storeRgbAndOneMore(out, subtractBytes(pixels[x], left));
        left = pixels[x];
        out += 3;
    }
    const std::uint32_t last = subtractBytes(pixels[width - 1], left);
    out[0] = static_cast<std::uint8_t>(last >> 16);
    out[1] = static_cast<std::uint8_t>(last >> 8);
    out[2] = static_cast<std::uint8_t>(last);
}

// Indices packed into bytes, the leftmost pixel in the most significant bits, then each byte
// less the byte to its left.
void filterIndexedRow(const std::uint8_t* indices, std::uint32_t width, int bits, std::uint8_t* out, std::size_t rowBytes)
{
    const unsigned mask = (1u << bits) - 1;
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | ((indices[x] & mask) << shift));
    }
    for (std::size_t i = rowBytes - 1; i > 0; --i)
        out[i] = static_cast<std::uint8_t>(out[i] - out[i - 1]);
}

// The signature, IHDR and, for an indexed image, PLTE.
void writeHead(ByteSink& output, std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colorType,
               const std::vector<std::uint8_t>& palette)
{
    output.write(kSignature.data(), kSignature.size());
    std::vector<std::uint8_t> header;
    appendBe32(header, width);  // width
    appendBe32(header, height); // height
    header.push_back(bitDepth);  // bit depth
    header.push_back(colorType); // colour type
    header.push_back(0);         // compression method: deflate
    header.push_back(0);         // filter method: adaptive, five types
    header.push_back(0);         // interlace method: none
    writeChunk(output, "IHDR", header.data(), header.size());
    if (!palette.empty())
        writeChunk(output, "PLTE", palette.data(), palette.size());
}

} // namespace

void PngEncoder::assignImage(const ImageView& image)
{
    *this = PngEncoder{};
    if (image.empty())
        return;
    if (!isSurfaceDepth(image.depth))
        throw std::invalid_argument("not a surface depth");
    width_ = static_cast<std::uint32_t>(image.width);
    height_ = static_cast<std::uint32_t>(image.height);
    if (image.indexed()) {
        bitDepth_ = static_cast<std::uint8_t>(image.depth);
        colorType_ = 3;
        rowBytes_ = (static_cast<std::size_t>(width_) * bitDepth_ + 7) / 8;
    } else {
        bitDepth_ = 8;
        colorType_ = 2;
        rowBytes_ = static_cast<std::size_t>(width_) * 3;
    }
    try {
        for (int i = 0; i < image.colorTableEntries(); ++i) {
            const ColorValue c = image.colorTableEntry(i);
            palette_.push_back(static_cast<std::uint8_t>(redOf(c)));
            palette_.push_back(static_cast<std::uint8_t>(greenOf(c)));
            palette_.push_back(static_cast<std::uint8_t>(blueOf(c)));
        }
        // Every byte is written below, so the rows are not cleared first.
        rows_ = std::make_unique_for_overwrite<std::uint8_t[]>((rowBytes_ + 1) * height_);
    } catch (const std::exception&) { // no memory, or more than a vector can hold
        *this = PngEncoder{};
        throw SystemError(messages::kOutOfResources);
    }
    // The copy is kept as the compressor takes it: each row's filter type byte, then the row
    // filtered with Sub, which depends on that row alone.
    for (std::uint32_t y = 0; y < height_; ++y) {
        std::uint8_t* row = rows_.get() + (rowBytes_ + 1) * y;
        row[0] = kFilterSub;
        if (image.indexed()) {
            std::memset(row + 1, 0, rowBytes_); // the packing ORs the indices in
            filterIndexedRow(image.indexRow(static_cast<int>(y)), width_, bitDepth_, row + 1, rowBytes_);
        } else {
            filterTruecolorRow(image.pixelRow(static_cast<int>(y)), width_, row + 1);
        }
    }
}

void PngEncoder::writeTo(ByteSink& output) const
{
    if (width_ == 0 || height_ == 0)
        return;
    writeHead(output, width_, height_, bitDepth_, colorType_, palette_);

    IdatWriter idat(output);
    const std::size_t stride = rowBytes_ + 1;
    for (std::uint32_t y = 0; y < height_; ++y)
        idat.compress(rows_.get() + stride * y, stride);
    idat.finish();

    writeChunk(output, "IEND", nullptr, 0);
}

void writeTruecolorPng(const ImageView& image, ByteSink& output)
{
    if (image.empty())
        return;
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::size_t stride = std::size_t{width} * 3 + 1;
    // Rows are filtered a few at a time and given to the compressor together; how its input
    // is cut up does not change zlib's output.
    const std::size_t rowsAtOnce = std::clamp<std::size_t>((std::size_t{64} << 10) / stride, 1, 64);
    std::unique_ptr<std::uint8_t[]> rows;
    try {
        rows = std::make_unique_for_overwrite<std::uint8_t[]>(stride * rowsAtOnce);
    } catch (const std::exception&) {
        throw SystemError(messages::kOutOfResources);
    }
    writeHead(output, width, height, 8, 2, {});
    IdatWriter idat(output);
    for (std::uint32_t y = 0; y < height;) {
        const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(rowsAtOnce, height - y));
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t* row = rows.get() + stride * i;
            row[0] = kFilterSub;
            filterTruecolorRow(image.pixelRow(static_cast<int>(y + i)), width, row + 1);
        }
        idat.compress(rows.get(), stride * count);
        y += count;
    }
    idat.finish();
    writeChunk(output, "IEND", nullptr, 0);
}

void writeRgbaPng(const ImageView& image, ByteSink& output)
{
    if (image.empty())
        return;
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::size_t stride = std::size_t{width} * 4 + 1;
    std::unique_ptr<std::uint8_t[]> row;
    try {
        row = std::make_unique_for_overwrite<std::uint8_t[]>(stride);
    } catch (const std::exception&) {
        throw SystemError(messages::kOutOfResources);
    }
    writeHead(output, width, height, 8, 6, {});
    IdatWriter idat(output);
    for (std::uint32_t y = 0; y < height; ++y) {
        const Pixel* pixels = image.pixelRow(static_cast<int>(y));
        row[0] = kFilterSub;
        std::uint32_t left = 0; // bytes left of the row count as 0
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t rgba = pixels[x] << 8 | pixels[x] >> 24; // 0xRRGGBBAA
            storeBe32(row.get() + 1 + std::size_t{x} * 4, subtractBytes(rgba, left));
            left = rgba;
        }
        idat.compress(row.get(), stride);
    }
    idat.finish();
    writeChunk(output, "IEND", nullptr, 0);
}

void exportPng(const ImageView& image, const std::string& utf8Path)
{
    PngEncoder encoder;
    encoder.assignImage(image);
    OutputFile file(utf8Path);
    encoder.writeTo(file);
    file.commit();
}

void exportPng(const DrawingSurface& image, const std::string& utf8Path) { exportPng(viewOf(image), utf8Path); }

} // namespace pelvoran
