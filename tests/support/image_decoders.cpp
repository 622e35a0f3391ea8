/*
 * Turns a PNG, JPEG or BMP held in memory into opaque or alpha-carrying 0xAARRGGBB pixels, top row
 * first, and reports failure as text in the result's `problem` instead of throwing. PNG and JPEG
 * go through libpng and libjpeg, whose errors come back by longjmp to a setjmp in the reading
 * function; BMP is parsed by hand with checks before each read. Each public decoder owns the state
 * its reader fills, so that state is still valid after a jump, and drops the pixels of a failed
 * read. Unless the caller keeps pixels, the rows are still decoded, one at a time, and only the
 * storing is left out.
 */
#include "image_decoders.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace pelvoran::test {
namespace {

// ---- PNG ----

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    std::string error;
};

// Feeds libpng from memory. `pos` never passes `size`, so the subtraction cannot wrap, and a
// request for more than is left ends in png_error, which does not return: the copy below runs only
// when all `length` bytes exist.
void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->pos < length)
        png_error(png, "the stream ends early");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

// libpng requires that its error handler not return. The message is copied into the caller's
// PngSource first, because after the jump readPng only cleans up and returns false.
void pngError(png_structp png, png_const_charp message)
{
    static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings are dropped: they neither print nor make the decode fail.
void pngWarning(png_structp, png_const_charp) {}

// Only C state lives in this frame across the setjmp; `image` belongs to the caller.
bool readPng(PngSource& source, DecodedImage& image, Keep keep)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null when either allocation failed; the destroy call accepts a null `png`, so one
    // branch serves both.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.error = "libpng has no memory";
        return false;
    }
    png_bytep volatile row = nullptr; // read again after a longjmp
    if (setjmp(png_jmpbuf(png))) {
        // The row goes first, since freeing it needs `png`. It is null unless rows were being
        // discarded, and png_free accepts null.
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Lifts libpng's default limits on width and height, so that very wide strips decode. The new
    // bound still fits an int, which the casts below rely on.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pngColorType = png_get_color_type(png, info);
    image.pngBitDepth = png_get_bit_depth(png, info);
    image.pngInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_colorp palette = nullptr;
    int entries = 0;
    // The palette array belongs to libpng and goes with `info`, so it is copied. Entries are made
    // opaque; transparency of an indexed file is not looked at.
    if (png_get_PLTE(png, info, &palette, &entries) == PNG_INFO_PLTE)
        for (int i = 0; i < entries; ++i)
            image.palette.push_back(0xFF000000u | std::uint32_t{palette[i].red} << 16 | std::uint32_t{palette[i].green} << 8 | palette[i].blue);

    const bool indexed = image.pngColorType == PNG_COLOR_TYPE_PALETTE;
    // Indexed files keep their raw indices, so that decodePng can check each against the palette.
    if (indexed) {
        png_set_packing(png); // one index per byte, looked up below
    } else {
        // To 8-bit BGRA in memory, which is 0xAARRGGBB read as a little-endian word.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        // The filler byte is added only where a pixel has no alpha of its own, so every pixel ends
        // up four bytes wide and fits one Pixel.
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Must come before png_read_update_info. It gives 7 passes for an interlaced file and 1
    // otherwise; each pass fills in more of the same rows, so every pass has to be given the same
    // buffers.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (keep == Keep::Pixels && indexed) {
        image.indices.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < image.height; ++y)
                png_read_row(png, image.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width), nullptr);
    } else if (keep == Keep::Pixels) {
        image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < image.height; ++y)
                png_read_row(png, reinterpret_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)), nullptr);
    } else {
        // The row size is asked for after png_read_update_info, so it is that of the transformed
        // row.
        row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < image.height; ++y)
                png_read_row(png, row, nullptr);
    }
    // Reads on through IEND, which leaves `pos` just behind it; decodePng relies on that to find
    // trailing bytes.
    png_read_end(png, nullptr);
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG ----

struct JpegErrors {
    // Has to stay the first member: jpegErrorExit casts libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. The text is formatted before
// the jump, while `cinfo` still describes the error.
[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Only C state lives in this frame across the setjmp; `image` belongs to the caller.
bool readJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& image, Keep keep, jpeg_decompress_struct& cinfo,
              JpegErrors& errors)
{
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jpegErrorExit;
    // Set before jpeg_create_decompress, which can itself raise an error. Destroying is fine even
    // then, because decodeJpeg hands in a zeroed `cinfo`.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Belongs between reading the header, which sets a default, and starting the decompression.
    // Greyscale files also come out as three bytes per pixel, as the row size and the loop below
    // expect.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image.width = static_cast<int>(cinfo.output_width);
    image.height = static_cast<int>(cinfo.output_height);
    if (keep == Keep::Pixels)
        image.pixels.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // The row belongs to the codec's pool, which jpeg_destroy_decompress releases.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, row, 1);
        if (keep == Keep::Pixels)
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x)
                image.pixels.push_back(0xFF000000u | std::uint32_t{row[0][3 * x]} << 16 | std::uint32_t{row[0][3 * x + 1]} << 8 | row[0][3 * x + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// ---- BMP ----

std::uint32_t le16(const std::uint8_t* b) { return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8; }
std::uint32_t le32(const std::uint8_t* b) { return le16(b) | le16(b + 2) << 16; }

// A channel under `mask`, scaled to 8 bits.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask)
{
    // A zero mask has no lowest bit for the loop below to find.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const std::uint32_t max = mask >> shift;
    // Rounds to nearest: under mask 0x7C00 `max` is 31, so a value of 16 gives (16 * 255 + 15) /
    // 31 = 132, and 31 gives 255. An 8-bit channel comes out unchanged.
    return (((value & mask) >> shift) * 255 + max / 2) / max;
}

// Returns what is wrong, or an empty string on success. The order of the checks matters: 54 bytes
// cover every fixed field read here, and later reads depend on the bounds proved before them.
std::string readBmp(const std::uint8_t* b, std::size_t size, DecodedImage& image, Keep keep)
{
    if (size < 54 || b[0] != 'B' || b[1] != 'M')
        return "no BMP header";
    if (le32(b + 2) != size)
        return "the size field differs from the file size";
    const std::uint32_t offset = le32(b + 10), infoSize = le32(b + 14), bits = le16(b + 28), compression = le32(b + 30);
    const auto width = static_cast<std::int32_t>(le32(b + 18)), height = static_cast<std::int32_t>(le32(b + 22));
    if (infoSize < 40 || 14 + std::uint64_t{infoSize} > size)
        return "no BMP info header";
    // A negative height, which marks a top-down BMP, is refused too.
    if (width <= 0 || height <= 0)
        return "no pixels";
    if (le16(b + 26) != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return "unknown pixel format";
    if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
        return "unknown compression";
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes.
    // The 64-bit arithmetic cannot overflow for any 31-bit width and height.
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    // Equality also proves that `offset` and every row lie inside the data, so the pixel loop
    // needs no further bounds check.
    if (offset + stride * std::uint64_t(height) != size)
        return "the pixel data does not fill the file";

    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (bits == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    const std::size_t masksAt = 14 + infoSize;
    if (compression == 3) {
        if (masksAt + 12 > offset)
            return "no bit field masks";
        for (int i = 0; i < 3; ++i)
            masks[i] = le32(b + masksAt + 4 * i);
    }
    std::vector<Pixel> table;
    if (bits <= 8) {
        const std::uint32_t used = le32(b + 46);
        // A count of 0 means the full table, such as 16 entries for 4 bits.
        const std::uint32_t entries = used != 0 ? used : 1u << bits;
        if (entries > (1u << bits) || masksAt + 4 * std::uint64_t{entries} > offset)
            return "the colour table does not fit";
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::uint8_t* e = b + masksAt + 4 * i;
            table.push_back(0xFF000000u | std::uint32_t{e[2]} << 16 | std::uint32_t{e[1]} << 8 | e[0]);
        }
    }

    image.width = width;
    image.height = height;
    if (keep == Keep::Pixels)
        image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = b + offset + stride * std::uint64_t(height - 1 - y); // bottom row first
        for (std::int32_t x = 0; x < width; ++x) {
            Pixel p = 0;
            if (bits <= 8) {
                const std::uint32_t bit = std::uint32_t(x) * bits;
                // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, `bit` is 12:
                // byte 1, shifted by 8 - 4 - 4 = 0, the low half; x = 2 gives the high half.
                const std::uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= table.size())
                    return "an index past the colour table";
                p = table[index];
            } else {
                const std::uint8_t* at = row + std::size_t(x) * bits / 8;
                const std::uint32_t v = bits == 16 ? le16(at) : bits == 24 ? (le16(at) | std::uint32_t{at[2]} << 16) : le32(at);
                p = 0xFF000000u | channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
            }
            if (keep == Keep::Pixels)
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = p;
        }
    }
    return {};
}

} // namespace

DecodedImage decodePng(const std::uint8_t* data, std::size_t size, Keep keep)
{
    DecodedImage image;
    PngSource source{data, size, 0, {}};
    if (!readPng(source, image, keep))
        image.problem = "libpng: " + source.error;
    else if (source.pos != size)
        image.problem = "bytes after IEND";
    // Looks the indices up after libpng is done. The list is empty for files without a palette and
    // when pixels are not kept.
    for (const std::uint8_t index : image.indices) {
        if (index >= image.palette.size()) {
            image.problem = "an index past the palette";
            break;
        }
        image.pixels.push_back(image.palette[index]);
    }
    // Trailing bytes or a bad index discard the pixels as a libpng error does; the size and format
    // fields already read stay.
    if (!image.ok()) {
        image.pixels.clear();
        image.indices.clear();
    }
    return image;
}

DecodedImage decodeJpeg(const std::uint8_t* data, std::size_t size, Keep keep)
{
    DecodedImage image;
    // Both structs live here and not in readJpeg, so the message can still be read after its
    // setjmp frame has returned.
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    if (!readJpeg(data, size, image, keep, cinfo, errors)) {
        image.problem = std::string("libjpeg: ") + errors.message;
        image.pixels.clear();
    } else if (image.width <= 0 || image.height <= 0) {
        image.problem = "no pixels";
    }
    return image;
}

DecodedImage decodeBmp(const std::uint8_t* data, std::size_t size, Keep keep)
{
    DecodedImage image;
    image.problem = readBmp(data, size, image, keep);
    // An index past the colour table is found only midway, when part of the pixels is already
    // filled in.
    if (!image.ok())
        image.pixels.clear();
    return image;
}

} // namespace pelvoran::test
