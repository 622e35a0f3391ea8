// The pixels that the raster writers read, with the depth of the surface that holds them.
// The program's surfaces are 32 bits without bit fields; the other depths are described so that
// each writer covers the layouts of every depth a surface can have.
#pragma once

#include "render/drawing_surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pelvoran {

// Colour masks of a surface that reports bit fields (16 or 32 bits per pixel).
struct BitFieldMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

struct ImageView {
    int width = 0;
    int height = 0;
    int depth = 32; // bits per pixel: 1, 4, 8, 16, 24 or 32
    // Depths 16, 24 and 32: row y as 0xFFRRGGBB pixels.
    std::function<const Pixel*(int y)> pixelRow;
    // Depths 1, 4 and 8: row y as colour-table indices, one byte per pixel.
    std::function<const std::uint8_t*(int y)> indexRow;
    // Depths 1, 4 and 8: the surface's colour table; missing entries up to 2^depth are black.
    std::vector<ColorValue> colorTable;
    // Set when the surface reports bit fields; masks of 0 stand for the default masks.
    std::optional<BitFieldMasks> bitFields;

    bool empty() const { return width <= 0 || height <= 0; }
    bool indexed() const { return depth <= 8; }
    int colorTableEntries() const { return indexed() ? 1 << depth : 0; }
    ColorValue colorTableEntry(int i) const
    {
        return i < static_cast<int>(colorTable.size()) ? colorTable[static_cast<std::size_t>(i)] : kBlack;
    }
};

constexpr bool isSurfaceDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// A 32-bit surface without bit fields, read in place: the view lives no longer than the surface.
ImageView viewOf(const DrawingSurface& surface);

// The default masks of a surface that reports bit fields without giving them.
BitFieldMasks defaultBitFieldMasks(int depth);

} // namespace pelvoran
