#include "output_check.h"

#include <QFile>
#include <QXmlStreamReader>

#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace pelvoran::hostile {
namespace {

std::vector<unsigned char> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngSource {
    const std::vector<unsigned char>* bytes;
    std::size_t pos = 0;
};

void readPng(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->bytes->size() - source->pos < length)
        png_error(png, "the stream ends early");
    std::memcpy(out, source->bytes->data() + source->pos, length);
    source->pos += length;
}

// Reads every row with the classic API, which unlike the simplified one takes the widths the
// PNG format allows (a strip of many tiles is wider than libpng's default limit of 10^6).
// No object with a destructor lives across the setjmp.
std::string pngProblem(const std::vector<unsigned char>& bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "libpng has no memory";
    }
    PngSource source{&bytes};
    png_bytep volatile row = nullptr; // read again after a longjmp
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return "libpng cannot read it";
    }
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_read_fn(png, &source, readPng);
    png_read_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, row, nullptr);
    png_read_end(png, nullptr);
    const bool wholeStream = source.pos == bytes.size();
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    return wholeStream ? std::string() : std::string("bytes after IEND");
}

struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Decodes every scanline. No object with a destructor lives across the setjmp.
std::string jpegProblem(const std::vector<unsigned char>& bytes)
{
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jpegErrorExit;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return std::string("libjpeg: ") + errors.message;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // The row belongs to the codec's pool, which jpeg_destroy_decompress releases.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components), 1);
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, row, 1);
    jpeg_finish_decompress(&cinfo);
    const bool hasPixels = cinfo.output_width > 0 && cinfo.output_height > 0;
    jpeg_destroy_decompress(&cinfo);
    return hasPixels ? std::string() : std::string("no pixels");
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8
           | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string bmpProblem(const std::vector<unsigned char>& b)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return "no BMP header";
    if (le32(b, 2) != b.size())
        return "the size field differs from the file size";
    const std::uint32_t offset = le32(b, 10), width = le32(b, 18), height = le32(b, 22);
    const std::uint32_t bits = static_cast<std::uint32_t>(b[28]) | static_cast<std::uint32_t>(b[29]) << 8;
    if (static_cast<std::int32_t>(width) <= 0 || static_cast<std::int32_t>(height) <= 0)
        return "no pixels";
    const std::uint64_t stride = (std::uint64_t{width} * bits + 31) / 32 * 4;
    if (offset + stride * height != b.size())
        return "the pixel data does not fill the file";
    return {};
}

std::string svgProblem(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot be read";
    QXmlStreamReader xml(&file);
    bool root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !root) {
            root = true;
            if (xml.name() != QLatin1String("svg"))
                return "the root is not svg";
        }
    }
    if (xml.hasError())
        return "XML: " + xml.errorString().toStdString();
    return root ? std::string() : std::string("no root element");
}

} // namespace

const char* extensionOf(Format format)
{
    switch (format) {
    case Format::Bmp: return "bmp";
    case Format::Png: return "png";
    case Format::Jpeg: return "jpg";
    case Format::Svg: return "svg";
    }
    return "";
}

std::string problemWithFile(const std::string& path, Format format)
{
    if (format == Format::Svg)
        return svgProblem(path);
    const std::vector<unsigned char> bytes = readAll(path);
    if (bytes.empty())
        return "empty file";
    switch (format) {
    case Format::Bmp: return bmpProblem(bytes);
    case Format::Png: return pngProblem(bytes);
    case Format::Jpeg: return jpegProblem(bytes);
    case Format::Svg: break;
    }
    return {};
}

} // namespace pelvoran::hostile
