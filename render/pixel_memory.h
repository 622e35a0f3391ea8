// Pixel memory for the surfaces: rows of packed 0xFFRRGGBB pixels, width × 4 bytes each.
// A new surface is written all over once (filled, then drawn), and on 4 KiB pages each first
// write is a page fault; for a large surface those faults cost more than the drawing. Its memory
// is aligned to 2 MiB and marked for transparent huge pages, which take one fault per 2 MiB
// where the kernel allows them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pelvoran {

using Pixel = std::uint32_t;

class PixelMemory {
public:
    PixelMemory() = default;
    // Uninitialised rows for width x height pixels, both above 0; empty when the memory cannot
    // be had.
    static PixelMemory allocate(int width, int height);

    bool empty() const { return !pixels_; }
    Pixel* data() { return pixels_.get(); }
    const Pixel* data() const { return pixels_.get(); }

private:
    struct Release {
        void operator()(Pixel* p) const { std::free(p); }
    };
    std::unique_ptr<Pixel[], Release> pixels_;
};

} // namespace pelvoran
