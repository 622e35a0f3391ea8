#include "files/jpeg_writer.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/output_file.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace pelvoran {
namespace {

constexpr int kQuality = 70;
constexpr std::size_t kGrowthStep = 4096;
// The number that the user sees for an image too large for the codec, whatever the codec's.
constexpr int kImageTooBigError = 40;

// libjpeg reports errors through error_exit, which must not return; it jumps back to the
// compression's start. No C++ object with a destructor lives between that point and the jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool outOfMemory;
};

// A memory block that grows in steps of 4096 bytes as libjpeg fills it.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    std::vector<std::uint8_t>* bytes;
};

[[noreturn]] void exitOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}
void ignoreOutput(j_common_ptr) {}

bool grow(std::vector<std::uint8_t>& bytes, std::size_t size) noexcept
{
    try {
        bytes.resize(size);
        return true;
    } catch (...) {
        return false;
    }
}

MemoryDestination& destinationOf(j_compress_ptr cinfo) { return *reinterpret_cast<MemoryDestination*>(cinfo->dest); }

[[noreturn]] void exitOutOfMemory(j_compress_ptr cinfo)
{
    reinterpret_cast<ErrorManager*>(cinfo->err)->outOfMemory = true;
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void initDestination(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    if (!grow(*dest.bytes, kGrowthStep))
        exitOutOfMemory(cinfo);
    dest.pub.next_output_byte = dest.bytes->data();
    dest.pub.free_in_buffer = kGrowthStep;
}

// Called when the block is full.
boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    const std::size_t used = dest.bytes->size();
    if (!grow(*dest.bytes, used + kGrowthStep))
        exitOutOfMemory(cinfo);
    dest.pub.next_output_byte = dest.bytes->data() + used;
    dest.pub.free_in_buffer = kGrowthStep;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    dest.bytes->resize(dest.bytes->size() - dest.pub.free_in_buffer);
}

// The surface's 0xFFRRGGBB words are blue, green, red, unused in memory on a little-endian
// machine: libjpeg-turbo reads them as they are, with the same colour conversion, and so the
// same stream, as for red, green, blue rows, without a copy of each row.
#if defined(JCS_EXTENSIONS) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kReadsSurfaceRows = true;
constexpr J_COLOR_SPACE kInputColorSpace = JCS_EXT_BGRX;
constexpr int kInputComponents = 4;
#else
constexpr bool kReadsSurfaceRows = false;
constexpr J_COLOR_SPACE kInputColorSpace = JCS_RGB;
constexpr int kInputComponents = 3;
#endif

struct Compression {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    MemoryDestination destination;
    const ImageView* image;
    JSAMPLE* row; // width × 3 bytes, for rows converted to red, green, blue
};

// Only where libjpeg cannot read the surface rows as they are.
[[maybe_unused]] void toRgb(const Pixel* pixels, int width, JSAMPLE* out)
{
    for (int x = 0; x < width; ++x) {
        const Pixel p = pixels[x];
        *out++ = static_cast<JSAMPLE>(p >> 16);
        *out++ = static_cast<JSAMPLE>(p >> 8);
        *out++ = static_cast<JSAMPLE>(p);
    }
}

JSAMPROW rowForCodec(const Compression& c, int y)
{
    const Pixel* pixels = c.image->pixelRow(y);
    if constexpr (kReadsSurfaceRows) {
        // libjpeg takes input rows as non-const but only reads them.
        return const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(pixels));
    } else {
        toRgb(pixels, c.image->width, c.row);
        return c.row;
    }
}

// Runs the compression; false when libjpeg stopped with an error. The jump lands here, so this
// function holds only trivially destructible locals.
bool compress(Compression& c)
{
    c.cinfo.err = jpeg_std_error(&c.errors.pub);
    c.errors.pub.error_exit = exitOnError;
    c.errors.pub.emit_message = ignoreMessage;
    c.errors.pub.output_message = ignoreOutput;
    c.errors.outOfMemory = false;
    if (setjmp(c.errors.jump) != 0) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);

    c.destination.pub.init_destination = initDestination;
    c.destination.pub.empty_output_buffer = emptyOutputBuffer;
    c.destination.pub.term_destination = termDestination;
    c.cinfo.dest = &c.destination.pub;

    const ImageView& image = *c.image;
    c.cinfo.image_width = static_cast<JDIMENSION>(image.width);
    c.cinfo.image_height = static_cast<JDIMENSION>(image.height);
    c.cinfo.input_components = kInputComponents;
    c.cinfo.in_color_space = kInputColorSpace;
    jpeg_set_defaults(&c.cinfo);
    c.cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&c.cinfo, kQuality, TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);
    for (int y = 0; y < image.height; ++y) {
        JSAMPROW rows[1] = {rowForCodec(c, y)};
        jpeg_write_scanlines(&c.cinfo, rows, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

// Indexed surfaces are converted through their colour table first.
ImageView truecolorViewOf(const ImageView& image, std::vector<Pixel>& rowBuffer)
{
    if (!image.indexed())
        return image;
    ImageView view = image;
    view.depth = 32;
    view.pixelRow = [&image, &rowBuffer](int y) {
        const std::uint8_t* indices = image.indexRow(y);
        for (int x = 0; x < image.width; ++x)
            rowBuffer[static_cast<std::size_t>(x)] = pixelOf(image.colorTableEntry(indices[x]));
        return rowBuffer.data();
    };
    return view;
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(const ImageView& image)
{
    std::vector<std::uint8_t> bytes;
    std::vector<JSAMPLE> row;
    std::vector<Pixel> indexedRow;
    try {
        if (!kReadsSurfaceRows)
            row.resize(static_cast<std::size_t>(image.width) * 3);
        if (image.indexed())
            indexedRow.resize(static_cast<std::size_t>(image.width));
    } catch (const std::exception&) {
        throw SystemError(messages::kOutOfResources);
    }
    const ImageView view = truecolorViewOf(image, indexedRow);

    Compression c{};
    c.destination.bytes = &bytes;
    c.image = &view;
    c.row = row.data();
    if (!compress(c)) {
        if (c.errors.outOfMemory)
            throw SystemError(messages::kJpegStreamOutOfMemory);
        const int code = c.errors.pub.msg_code == JERR_IMAGE_TOO_BIG ? kImageTooBigError : c.errors.pub.msg_code;
        throw SystemError(messages::jpegError(code));
    }
    return bytes;
}

void exportJpeg(const ImageView& image, const std::string& utf8Path)
{
    OutputFile file(utf8Path);
    if (!image.empty()) {
        const std::vector<std::uint8_t> bytes = encodeJpeg(image);
        file.write(bytes.data(), bytes.size());
    }
    file.commit();
}

void exportJpeg(const DrawingSurface& image, const std::string& utf8Path) { exportJpeg(viewOf(image), utf8Path); }

} // namespace pelvoran
