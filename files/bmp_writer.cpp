#include "files/bmp_writer.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/byte_order.h"
#include "files/output_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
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

// Where an 8-bit channel goes in a mask: its top bits, as many as the mask has. Worked out once
// per mask, not per pixel.
struct ChannelPlace {
    std::uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    explicit ChannelPlace(std::uint32_t m) : mask(m), shift(m ? std::countr_zero(m) : 0), width(std::popcount(m)) {}
    std::uint32_t place(std::uint32_t channel) const
    {
        if (mask == 0)
            return 0;
        const std::uint32_t value = width >= 8 ? channel << (width - 8) : channel >> (8 - width);
        return (value << shift) & mask;
    }
};

struct PixelPacking {
    ChannelPlace red, green, blue;
    explicit PixelPacking(const BitFieldMasks& m) : red(m.red), green(m.green), blue(m.blue) {}
    std::uint32_t pack(Pixel p) const { return red.place((p >> 16) & 0xFF) | green.place((p >> 8) & 0xFF) | blue.place(p & 0xFF); }
};

// The layout every surface of the program has: 32 bits, blue, green, red and a zero byte.
bool isPlain32(const ImageView& image, const BitFieldMasks& masks)
{
    const BitFieldMasks plain = defaultBitFieldMasks(32);
    return !image.indexed() && image.depth == 32 && masks.red == plain.red && masks.green == plain.green
           && masks.blue == plain.blue;
}

void layOutRow(const ImageView& image, int y, const PixelPacking& packing, std::uint8_t* out)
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
            const std::uint32_t v = packing.pack(pixels[x]);
            *out++ = static_cast<std::uint8_t>(v);
            *out++ = static_cast<std::uint8_t>(v >> 8);
        }
        break;
    default:
        if (isPlain32(image, {packing.red.mask, packing.green.mask, packing.blue.mask})) {
            // 0x00RRGGBB stored little-endian is blue, green, red, 0.
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = pixels[x] & 0x00FFFFFFu;
                if constexpr (std::endian::native == std::endian::little) {
                    std::memcpy(out, &v, 4);
                    out += 4;
                } else {
                    *out++ = static_cast<std::uint8_t>(v);
                    *out++ = static_cast<std::uint8_t>(v >> 8);
                    *out++ = static_cast<std::uint8_t>(v >> 16);
                    *out++ = 0;
                }
            }
            break;
        }
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = packing.pack(pixels[x]);
            *out++ = static_cast<std::uint8_t>(v);
            *out++ = static_cast<std::uint8_t>(v >> 8);
            *out++ = static_cast<std::uint8_t>(v >> 16);
            *out++ = static_cast<std::uint8_t>(v >> 24);
        }
    }
}

// The file header, the info header and the masks or colour table, and the pixel data's layout.
struct BmpLayout {
    std::vector<std::uint8_t> header;
    std::uint64_t stride = 0; // one row's bytes, padded to 4
    std::uint64_t rowsAPiece = 0;
};

BmpLayout bmpLayoutOf(const ImageView& image)
{
    if (!isSurfaceDepth(image.depth))
        throw std::invalid_argument("not a surface depth");
    const bool bitFields = hasBitFields(image);
    const BitFieldMasks masks = masksOf(image);
    const std::uint32_t entries = static_cast<std::uint32_t>(image.colorTableEntries());
    const std::uint32_t H = kInfoHeaderSize + (bitFields ? 12 : 4 * entries); // masks, or the colour table

    BmpLayout layout;
    layout.stride = (static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.depth) + 31) / 32 * 4;
    const std::uint64_t S = layout.stride * static_cast<std::uint64_t>(image.height);
    if (kFileHeaderSize + H + S > std::numeric_limits<std::uint32_t>::max())
        throw SystemError(messages::kOutOfResources);

    std::vector<std::uint8_t>& header = layout.header;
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
    // The pixel data is laid out a few hundred KiB at a time into one buffer that each piece
    // reuses while it is still in the cache.
    constexpr std::uint64_t kPieceBytes = std::uint64_t{256} << 10;
    layout.rowsAPiece = std::max<std::uint64_t>(1, kPieceBytes / layout.stride);
    return layout;
}

std::unique_ptr<std::uint8_t[]> pieceBuffer(const ImageView& image, const BmpLayout& layout)
{
    try {
        return std::make_unique<std::uint8_t[]>(
            static_cast<std::size_t>(layout.stride * std::min<std::uint64_t>(layout.rowsAPiece, image.height)));
    } catch (const std::exception&) { // no memory, or more than an array can hold
        throw SystemError(messages::kOutOfResources);
    }
}

// Lays out `rows` rows from `topRow` down into `out`, the lowest first, as the file has them.
void layOutPiece(const ImageView& image, const BmpLayout& layout, const PixelPacking& packing, int topRow, int rows,
                 std::uint8_t* out)
{
    for (int i = rows - 1; i >= 0; --i, out += layout.stride) {
        if (image.depth != 32)
            std::memset(out, 0, static_cast<std::size_t>(layout.stride)); // the padding, and the bits ORed in
        layOutRow(image, topRow + i, packing, out);
    }
}

} // namespace

void writeBmp(const ImageView& image, ByteSink& output)
{
    if (image.empty())
        return;
    const BmpLayout layout = bmpLayoutOf(image);
    const std::unique_ptr<std::uint8_t[]> piece = pieceBuffer(image, layout);
    const PixelPacking packing(masksOf(image));
    output.write(layout.header.data(), layout.header.size());
    // From the bottom row up; the sink takes the pieces one after the other, so the file holds
    // the same bytes as from one write.
    for (int y = image.height - 1; y >= 0;) {
        const int rows = static_cast<int>(std::min<std::uint64_t>(layout.rowsAPiece, static_cast<std::uint64_t>(y) + 1));
        layOutPiece(image, layout, packing, y - rows + 1, rows, piece.get());
        output.write(piece.get(), static_cast<std::size_t>(layout.stride * static_cast<std::uint64_t>(rows)));
        y -= rows;
    }
}

void writeBmpFromTheTop(const ImageView& image, PlacedSink& output)
{
    if (image.empty())
        return;
    const BmpLayout layout = bmpLayoutOf(image);
    const std::unique_ptr<std::uint8_t[]> piece = pieceBuffer(image, layout);
    const PixelPacking packing(masksOf(image));
    output.writeAt(0, layout.header.data(), layout.header.size());
    const auto height = static_cast<std::uint64_t>(image.height);
    for (std::uint64_t y = 0; y < height;) {
        const std::uint64_t rows = std::min(layout.rowsAPiece, height - y);
        layOutPiece(image, layout, packing, static_cast<int>(y), static_cast<int>(rows), piece.get());
        // Row y stands (height - 1 - y) rows after the start of the pixel data.
        output.writeAt(layout.header.size() + (height - y - rows) * layout.stride, piece.get(),
                       static_cast<std::size_t>(layout.stride * rows));
        y += rows;
    }
}

void exportBmp(const ImageView& image, const std::string& utf8Path)
{
    OutputFile file(utf8Path);
    writeBmp(image, file);
    file.commit();
}

void exportBmp(const DrawingSurface& image, const std::string& utf8Path) { exportBmp(viewOf(image), utf8Path); }

} // namespace pelvoran
