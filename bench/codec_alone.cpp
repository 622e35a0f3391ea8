/*
 * Turns a surface into packed RGB bytes, and those into PNG-filtered rows, so that a codec library
 * can be run on them directly.
 */
#include "codec_alone.h"

namespace pelvoran::bench {

Bytes rgbPixels(const DrawingSurface& image)
{
    Bytes rgb;
    rgb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 3);
    for (int y = 0; y < image.height(); ++y)
        test::appendRgb(rgb, image.scanLine(y), static_cast<std::size_t>(image.width()));
    return rgb;
}

Bytes filteredRows(const DrawingSurface& image)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 3;
    const Bytes rgb = rgbPixels(image);
    Bytes rows;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * rowBytes;
        rows.push_back(1);
        // Each byte is stored less the same channel of the pixel to its left, modulo 256: 10 after
        // 250 becomes 16. The first pixel has no left neighbour and stays as it is.
        for (std::size_t i = 0; i < rowBytes; ++i)
            rows.push_back(static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0)));
    }
    return rows;
}

} // namespace pelvoran::bench
