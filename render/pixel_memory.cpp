#include "render/pixel_memory.h"

#include <sys/mman.h>

namespace pelvoran {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kCacheLine = 64;

} // namespace

PixelMemory PixelMemory::allocate(int width, int height)
{
    PixelMemory memory;
    if (width <= 0 || height <= 0)
        return memory;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
    // Below one huge page there is nothing to gain.
    const std::size_t alignment = bytes < kHugePage ? kCacheLine : kHugePage;
    void* pixels = nullptr;
    if (posix_memalign(&pixels, alignment, bytes) != 0)
        return memory;
    // Advice only: where the kernel declines, the pages stay small.
    if (alignment == kHugePage)
        madvise(pixels, bytes, MADV_HUGEPAGE);
    memory.pixels_.reset(static_cast<Pixel*>(pixels));
    return memory;
}

} // namespace pelvoran
