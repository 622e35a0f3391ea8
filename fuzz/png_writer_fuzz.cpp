// The PNG encoder on small images of every surface depth, decoded again by libpng and
// compared pixel for pixel (indices and palette for an indexed image, red, green, blue else).
#include "files/png_encoder.h"
#include "fuzz/fuzzed_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "png writer: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->bytes->size() - reader->pos < length)
        png_error(png, "read past the end of the stream");
    std::memcpy(out, reader->bytes->data() + reader->pos, length);
    reader->pos += length;
}

void reportPngError(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "libpng: %s\n", message);
    fail("libpng cannot read the stream");
}

void ignorePngWarning(png_structp, png_const_charp) {}

// Decodes `bytes` and compares it with `view`. libpng's errors end the run in reportPngError,
// so nothing here needs to survive a longjmp.
void compareWithDecoded(const std::vector<std::uint8_t>& bytes, const pelvoran::ImageView& view)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, ignorePngWarning);
    png_infop info = png_create_info_struct(png);
    check(png && info, "libpng has no memory");
    MemoryReader reader{&bytes};
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);

    check(png_get_image_width(png, info) == static_cast<png_uint_32>(view.width), "IHDR width");
    check(png_get_image_height(png, info) == static_cast<png_uint_32>(view.height), "IHDR height");
    check(png_get_interlace_type(png, info) == PNG_INTERLACE_NONE, "interlaced");
    if (view.indexed()) {
        check(png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE, "colour type of an indexed image");
        check(png_get_bit_depth(png, info) == view.depth, "bit depth of an indexed image");
        png_colorp palette = nullptr;
        int entries = 0;
        check(png_get_PLTE(png, info, &palette, &entries) == PNG_INFO_PLTE, "no PLTE");
        check(entries == view.colorTableEntries(), "PLTE length");
        for (int i = 0; i < entries; ++i) {
            const pelvoran::ColorValue c = view.colorTableEntry(i);
            check(palette[i].red == pelvoran::redOf(c) && palette[i].green == pelvoran::greenOf(c)
                      && palette[i].blue == pelvoran::blueOf(c),
                  "PLTE entry");
        }
        png_set_packing(png); // one index per byte
    } else {
        check(png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB, "colour type of a truecolor image");
        check(png_get_bit_depth(png, info) == 8, "bit depth of a truecolor image");
    }
    png_read_update_info(png, info);

    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> row(rowBytes);
    const unsigned indexMask = view.indexed() ? (1u << view.depth) - 1 : 0;
    for (int y = 0; y < view.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < view.width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            if (view.indexed()) {
                check(row[ux] == (view.indexRow(y)[x] & indexMask), "index differs");
            } else {
                const pelvoran::Pixel p = view.pixelRow(y)[x];
                check(row[3 * ux] == ((p >> 16) & 0xFF) && row[3 * ux + 1] == ((p >> 8) & 0xFF)
                          && row[3 * ux + 2] == (p & 0xFF),
                      "pixel differs");
            }
        }
    }
    png_read_end(png, nullptr);
    check(reader.pos == bytes.size(), "bytes after IEND");
    png_destroy_read_struct(&png, &info, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const auto image = pelvoran::fuzz::makeFuzzedImage(provider);
    pelvoran::PngEncoder encoder;
    encoder.AssignImage(image->view);
    pelvoran::MemorySink sink;
    encoder.WriteTo(sink);
    compareWithDecoded(sink.bytes(), image->view);
    return 0;
}
