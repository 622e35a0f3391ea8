#include "files/bmp_writer.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/byte_order.h"
#include "files/output_file.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

namespace pelvoran {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

bool hasBitFields(const ImageView& image)
{
    return image.bitFields.has_value() && (image.depth == 16 || image.depth == 32);
}

BitFieldMasks masksOf(const ImageView& image)
{
    if (hasBitFields(image)) {
        const BitFieldMasks& m = *image.bitFields;
        if (m.red != 0 || m.green != 0 || m.blue != 0)
            return m;
    }
    return defaultBitFieldMasks(image.depth);
}

// An 8-bit channel placed in a mask: its top bits, as many as the mask has.
std::uint32_t channelInMask(std::uint32_t channel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const std::uint32_t value = width >= 8 ? channel << (width - 8) : channel >> (8 - width);
    return (value << shift) & mask;
}

std::uint32_t packedPixel(Pixel p, const BitFieldMasks& masks)
{
    return channelInMask((p >> 16) & 0xFF, masks.red) | channelInMask((p >> 8) & 0xFF, masks.green)
           | channelInMask(p & 0xFF, masks.blue);
}

void layOutRow(const ImageView& image, int y, const BitFieldMasks& masks, std::uint8_t* out)
{
    const int w = image.width;
    if (image.indexed()) {
        const std::uint8_t* indices = image.indexRow(y);
        const int bits = image.depth;
        const unsigned indexMask = (1u << bits) - 1;
        for (int x = 0; x < w; ++x) {
            const long bit = static_cast<long>(x) * bits;
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | ((indices[x] & indexMask) << shift));
        }
        return;
    }
    const Pixel* pixels = image.pixelRow(y);
    switch (image.depth) {
    case 24:
        for (int x = 0; x < w; ++x) {
            *out++ = static_cast<std::uint8_t>(pixels[x]);
            *out++ = static_cast<std::uint8_t>(pixels[x] >> 8);
            *out++ = static_cast<std::uint8_t>(pixels[x] >> 16);
        }
        break;
    case 16:
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = packedPixel(pixels[x], masks);
            *out++ = static_cast<std::uint8_t>(v);
            *out++ = static_cast<std::uint8_t>(v >> 8);
        }
        break;
    default:
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = packedPixel(pixels[x], masks);
            *out++ = static_cast<std::uint8_t>(v);
            *out++ = static_cast<std::uint8_t>(v >> 8);
            *out++ = static_cast<std::uint8_t>(v >> 16);
            *out++ = static_cast<std::uint8_t>(v >> 24);
        }
    }
}

} // namespace

void writeBmp(const ImageView& image, ByteSink& output)
{
    if (image.empty())
        return;
    if (!isSurfaceDepth(image.depth))
        throw std::invalid_argument("not a surface depth");
    const bool bitFields = hasBitFields(image);
    const BitFieldMasks masks = masksOf(image);
    const std::uint32_t entries = static_cast<std::uint32_t>(image.colorTableEntries());
    const std::uint32_t headerExtra = bitFields ? 12 : 4 * entries; // masks, or the colour table
    const std::uint32_t H = kInfoHeaderSize + headerExtra;

    const std::uint64_t stride = (static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.depth) + 31) / 32 * 4;
    const std::uint64_t S = stride * static_cast<std::uint64_t>(image.height);
    if (kFileHeaderSize + H + S > std::numeric_limits<std::uint32_t>::max())
        throw SystemError(messages::kOutOfResources);

    std::vector<std::uint8_t> header;
    header.reserve(kFileHeaderSize + H);
    header.push_back('B');                                     // signature
    header.push_back('M');
    appendLe32(header, static_cast<std::uint32_t>(kFileHeaderSize + H + S)); // file size
    appendLe16(header, 0);                                     // reserved
    appendLe16(header, 0);                                     // reserved
    appendLe32(header, kFileHeaderSize + H);                   // offset of the pixel data
    appendLe32(header, kInfoHeaderSize);                       // info header size
    appendLe32(header, static_cast<std::uint32_t>(image.width));  // width
    appendLe32(header, static_cast<std::uint32_t>(image.height)); // height: positive, bottom row first
    appendLe16(header, 1);                                     // planes
    appendLe16(header, static_cast<std::uint32_t>(image.depth)); // bits per pixel
    appendLe32(header, bitFields ? kCompressionBitFields : kCompressionRgb); // compression
    appendLe32(header, static_cast<std::uint32_t>(S));         // image size
    appendLe32(header, 0);                                     // horizontal pixels per metre
    appendLe32(header, 0);                                     // vertical pixels per metre
    appendLe32(header, entries);                               // colours used
    appendLe32(header, 0);                                     // important colours
    if (bitFields) {
        appendLe32(header, masks.red);
        appendLe32(header, masks.green);
        appendLe32(header, masks.blue);
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        const ColorValue c = image.colorTableEntry(static_cast<int>(i));
        header.push_back(static_cast<std::uint8_t>(blueOf(c)));
        header.push_back(static_cast<std::uint8_t>(greenOf(c)));
        header.push_back(static_cast<std::uint8_t>(redOf(c)));
        header.push_back(0);
    }

    std::vector<std::uint8_t> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(S), 0);
    } catch (const std::exception&) { // no memory, or more than a vector can hold
        throw SystemError(messages::kOutOfResources);
    }
    for (int y = 0; y < image.height; ++y)
        layOutRow(image, y, masks, pixels.data() + stride * static_cast<std::uint64_t>(image.height - 1 - y));

    output.write(header.data(), header.size());
    output.write(pixels.data(), pixels.size());
}

void exportBmp(const ImageView& image, const std::string& utf8Path)
{
    OutputFile file(utf8Path);
    writeBmp(image, file);
    file.commit();
}

void exportBmp(const DrawingSurface& image, const std::string& utf8Path) { exportBmp(viewOf(image), utf8Path); }

} // namespace pelvoran
