// The BMP writer on small images of every surface depth, parsed here field by field and
// compared pixel for pixel with what the depth can hold.
#include "files/bmp_writer.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzzed_image.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTarget = "bmp writer";
using pelvoran::fuzz::check;

using pelvoran::BitFieldMasks;
using pelvoran::ImageView;
using pelvoran::Pixel;

// Reads little-endian numbers at absolute file positions. It keeps only a reference, so the bytes
// must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Takes one to four bytes from the highest address down, so that 28 00 00 00 (hex) becomes 40.
    // A read past the end aborts through the check before any byte is touched.
    std::uint32_t le(std::size_t pos, int size) const
    {
        check(pos + static_cast<std::size_t>(size) <= bytes_.size(), kTarget, "a field lies past the end");
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | bytes_[pos + static_cast<std::size_t>(i)];
        return value;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// A channel as a mask holds it: its top bits, as many as the mask is wide.
std::uint32_t channelAsStored(std::uint32_t channel, std::uint32_t mask)
{
    const int width = std::popcount(mask);
    // A mask 5 bits wide turns 200 into 25; one 10 bits wide turns it into 800, with zeros in the
    // two low bits. A zero mask gives 0, as a channel is below 256.
    return width >= 8 ? channel << (width - 8) : channel >> (8 - width);
}

std::uint32_t field(std::uint32_t value, std::uint32_t mask)
{
    // A zero mask is answered first: countr_zero would give 32 for it, and shifting a 32-bit value
    // by 32 is undefined.
    return mask == 0 ? 0 : (value & mask) >> std::countr_zero(mask);
}

// Works out the expected layout from the view alone, then checks the headers, the masks or colour
// table, the pixels and the padding. The first mismatch aborts.
void compareWithImage(const std::vector<std::uint8_t>& bmp, const ImageView& view)
{
    const Reader r(bmp);
    const bool bitFields = view.bitFields.has_value() && (view.depth == 16 || view.depth == 32);
    // The file must hold all 2^depth entries, even when the view's own table is shorter.
    const std::uint32_t entries = view.indexed() ? 1u << view.depth : 0;
    // The pixels start at 66 with bit fields, at 1078 for depth 8, and at 54 when there are
    // neither masks nor a table.
    const std::uint32_t offset = 14 + 40 + (bitFields ? 12 : 4 * entries);
    // Rows are rounded up to 32 bits: 5 pixels at 24 bits are 120 bits, so 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.depth) + 31) / 32 * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(view.height);

    check(r.le(0, 1) == 'B' && r.le(1, 1) == 'M', kTarget, "signature");
    check(r.le(2, 4) == bmp.size() && bmp.size() == offset + imageSize, kTarget, "file size");
    check(r.le(6, 4) == 0, kTarget, "reserved fields");
    check(r.le(10, 4) == offset, kTarget, "pixel offset");
    check(r.le(14, 4) == 40, kTarget, "info header size");
    check(r.le(18, 4) == static_cast<std::uint32_t>(view.width), kTarget, "width");
    check(r.le(22, 4) == static_cast<std::uint32_t>(view.height), kTarget, "height (positive: bottom row first)");
    check(r.le(26, 2) == 1, kTarget, "planes");
    check(r.le(28, 2) == static_cast<std::uint32_t>(view.depth), kTarget, "bits per pixel");
    check(r.le(30, 4) == (bitFields ? 3u : 0u), kTarget, "compression");
    check(r.le(34, 4) == imageSize, kTarget, "image size");
    check(r.le(46, 4) == entries, kTarget, "colours used");

    // The defaults also hold for 16 and 32 bits without bit fields, where the file carries no
    // masks but its pixels are still packed.
    BitFieldMasks masks = pelvoran::defaultBitFieldMasks(view.depth);
    if (bitFields) {
        const BitFieldMasks& given = *view.bitFields;
        // One nonzero mask makes the given set count as it is, with a zero mask leaving its
        // channel out; only three zeros mean the defaults.
        if (given.red != 0 || given.green != 0 || given.blue != 0)
            masks = given;
        check(r.le(54, 4) == masks.red && r.le(58, 4) == masks.green && r.le(62, 4) == masks.blue, kTarget, "masks");
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        const pelvoran::ColorValue c = view.colorTableEntry(static_cast<int>(i));
        const std::size_t at = 54 + 4 * i;
        const auto channel = [&](std::size_t pos) { return static_cast<int>(r.le(pos, 1)); };
        check(channel(at) == pelvoran::blueOf(c) && channel(at + 1) == pelvoran::greenOf(c)
                  && channel(at + 2) == pelvoran::redOf(c) && channel(at + 3) == 0, kTarget,
              "colour table entry");
    }

    const std::size_t bitsPerPixel = static_cast<std::size_t>(view.depth);
    for (int y = 0; y < view.height; ++y) {
        // With height 3, image row 0 lies two strides past the pixel offset.
        const std::size_t row = offset + stride * static_cast<std::size_t>(view.height - 1 - y);
        for (int x = 0; x < view.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
            if (view.indexed()) {
                const std::uint32_t byte = r.le(row + bit / 8, 1);
                // The leftmost pixel sits in the highest bits: at depth 4, x = 1 starts at bit 4
                // and gets shift 0, the low half of the byte.
                const auto shift = static_cast<int>(8 - bitsPerPixel - bit % 8);
                // A fuzzed index may be any byte value, so only the bits that fit the depth are
                // compared.
                const std::uint32_t mask = (1u << view.depth) - 1;
                check(((byte >> shift) & mask) == (view.indexRow(y)[x] & mask), kTarget, "index differs");
                continue;
            }
            const Pixel p = view.pixelRow(y)[x];
            const std::uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            if (view.depth == 24) {
                check(r.le(row + bit / 8, 1) == blue && r.le(row + bit / 8 + 1, 1) == green
                          && r.le(row + bit / 8 + 2, 1) == red, kTarget,
                      "24-bit pixel differs");
                continue;
            }
            const std::uint32_t value = r.le(row + bit / 8, view.depth / 8);
            check(field(value, masks.red) == (channelAsStored(red, masks.red) & field(masks.red, masks.red))
                      && field(value, masks.green) == (channelAsStored(green, masks.green) & field(masks.green, masks.green))
                      && field(value, masks.blue) == (channelAsStored(blue, masks.blue) & field(masks.blue, masks.blue)), kTarget,
                  "packed pixel differs");
            check((value & ~(masks.red | masks.green | masks.blue)) == 0, kTarget, "bits outside the masks are set");
        }
        // Row padding up to the 4-byte boundary is zero.
        const std::size_t used = (static_cast<std::size_t>(view.width) * bitsPerPixel + 7) / 8;
        // A row of 9 pixels at 1 bit uses 2 of its 4 bytes, so bytes 2 and 3 are checked.
        for (std::size_t i = used; i < stride; ++i)
            check(r.le(row + i, 1) == 0, kTarget, "row padding is not zero");
    }
}

} // namespace

// Empty input still gives an image, 1 by 1 at depth 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const auto image = pelvoran::fuzz::makeFuzzedImage(provider);
    pelvoran::MemorySink sink;
    pelvoran::writeBmp(image->view, sink);
    compareWithImage(sink.bytes(), image->view);
    return 0;
}
