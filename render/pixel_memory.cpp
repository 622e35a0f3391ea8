#include "render/image_memory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace pelvoran {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void releasePixels(void* pixels) { std::free(pixels); }

} // namespace

QImage makeRgb32Image(int width, int height)
{
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(height);
    // Below one huge page there is nothing to gain.
    if (bytes < kHugePage)
        return QImage(width, height, QImage::Format_RGB32);
    void* pixels = nullptr;
    if (posix_memalign(&pixels, kHugePage, bytes) != 0)
        return QImage();
    // Advice only: where the kernel declines, the pages stay small.
    madvise(pixels, bytes, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(bytesPerLine),
                 QImage::Format_RGB32, releasePixels, pixels);
    if (image.isNull())
        std::free(pixels);
    return image;
}

} // namespace pelvoran
