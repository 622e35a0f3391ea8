#include "files/png_encoder.h"

#include "document/system_error.h"
#include "files/byte_order.h"
#include "files/output_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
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

const char* const kNoResources = "システム リソースが足りません";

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
            throw SystemError(kNoResources);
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

void copyTruecolourRow(const Pixel* pixels, std::uint32_t width, std::uint8_t* out)
{
    for (std::uint32_t x = 0; x < width; ++x) {
        const Pixel p = pixels[x];
        *out++ = static_cast<std::uint8_t>(p >> 16);
        *out++ = static_cast<std::uint8_t>(p >> 8);
        *out++ = static_cast<std::uint8_t>(p);
    }
}

// Indices packed into bytes, the leftmost pixel in the most significant bits.
void copyIndexedRow(const std::uint8_t* indices, std::uint32_t width, int bits, std::uint8_t* out)
{
    const unsigned mask = (1u << bits) - 1;
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | ((indices[x] & mask) << shift));
    }
}

} // namespace

void PngEncoder::AssignImage(const ImageView& image)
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
        filterDistance_ = 1;
    } else {
        bitDepth_ = 8;
        colorType_ = 2;
        rowBytes_ = static_cast<std::size_t>(width_) * 3;
        filterDistance_ = 3;
    }
    try {
        for (int i = 0; i < image.colorTableEntries(); ++i) {
            const ColorValue c = image.colorTableEntry(i);
            palette_.push_back(static_cast<std::uint8_t>(redOf(c)));
            palette_.push_back(static_cast<std::uint8_t>(greenOf(c)));
            palette_.push_back(static_cast<std::uint8_t>(blueOf(c)));
        }
        rows_.assign(rowBytes_ * height_, 0);
    } catch (const std::exception&) { // no memory, or more than a vector can hold
        *this = PngEncoder{};
        throw SystemError(kNoResources);
    }
    for (std::uint32_t y = 0; y < height_; ++y) {
        std::uint8_t* row = rows_.data() + rowBytes_ * y;
        if (image.indexed())
            copyIndexedRow(image.indexRow(static_cast<int>(y)), width_, bitDepth_, row);
        else
            copyTruecolourRow(image.pixelRow(static_cast<int>(y)), width_, row);
    }
}

void PngEncoder::WriteTo(ByteSink& output) const
{
    if (width_ == 0 || height_ == 0)
        return;
    output.write(kSignature.data(), kSignature.size());

    std::vector<std::uint8_t> header;
    appendBe32(header, width_);  // width
    appendBe32(header, height_); // height
    header.push_back(bitDepth_);  // bit depth
    header.push_back(colorType_); // colour type
    header.push_back(0);          // compression method: deflate
    header.push_back(0);          // filter method: adaptive, five types
    header.push_back(0);          // interlace method: none
    writeChunk(output, "IHDR", header.data(), header.size());

    if (!palette_.empty())
        writeChunk(output, "PLTE", palette_.data(), palette_.size());

    IdatWriter idat(output);
    // The filter type byte, then the row with each byte less the one a pixel to its left.
    std::vector<std::uint8_t> filtered(rowBytes_ + 1);
    filtered[0] = kFilterSub;
    const std::size_t d = filterDistance_;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint8_t* row = rows_.data() + rowBytes_ * y;
        std::uint8_t* out = filtered.data() + 1;
        const std::size_t head = std::min(d, rowBytes_);
        for (std::size_t i = 0; i < head; ++i)
            out[i] = row[i];
        for (std::size_t i = d; i < rowBytes_; ++i)
            out[i] = static_cast<std::uint8_t>(row[i] - row[i - d]);
        idat.compress(filtered.data(), filtered.size());
    }
    idat.finish();

    writeChunk(output, "IEND", nullptr, 0);
}

void ExportPng(const ImageView& image, const std::string& utf8Path)
{
    PngEncoder encoder;
    encoder.AssignImage(image);
    OutputFile file(utf8Path);
    encoder.WriteTo(file);
    file.commit();
}

void ExportPng(const DrawingSurface& image, const std::string& utf8Path) { ExportPng(viewOf(image), utf8Path); }

} // namespace pelvoran
