/*
 * Packs pixels into RGB bytes, then compresses such a buffer with libjpeg in memory and returns
 * the finished file's bytes. The second function takes rows without padding, exactly as repeated
 * calls of the first append them.
 */
#include "reference_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace pelvoran::test {

void appendRgb(std::vector<std::uint8_t>& rgb, const Pixel* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        rgb.push_back(static_cast<std::uint8_t>(pixels[i] >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixels[i] >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixels[i]));
    }
}

std::vector<std::uint8_t> referenceJpeg(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates its own and may replace it as it grows, so pointer and
    // size are final after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space and resets the other parameters, so the DCT method and quality have to
    // follow it.
    jpeg_set_defaults(&cinfo);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&cinfo, 70, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rgb.data()) + static_cast<std::size_t>(cinfo.next_scanline) * stride;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    // jpeg_destroy_compress leaves this buffer to the caller.
    std::free(buffer);
    return bytes;
}

} // namespace pelvoran::test
