// The canvas that all drawing goes through: a bitmap with brush, pen and font state,
// shape and text drawing with exact outline geometry, and pixel access by scanline.
// The operations keep the names of the VCL canvas they stand for, in camelCase, except
// drawRectangle, drawRoundRect, drawEllipse (Rectangle, RoundRect, Ellipse), drawText (TextOut)
// and pixel (Pixels).
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"
#include "render/pixel_memory.h"

#include <cstdint>
#include <string>

namespace pelvoran {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive
};

// Pixel (render/pixel_memory.h) is a pixel as the surface stores it: 0xFFRRGGBB.
constexpr Pixel pixelOf(ColorValue c)
{
    return 0xFF000000u | (static_cast<Pixel>(redOf(c)) << 16) | (static_cast<Pixel>(greenOf(c)) << 8)
           | static_cast<Pixel>(blueOf(c));
}
constexpr ColorValue colorOfPixel(Pixel p)
{
    return colorOf(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Keeps the top-left content; new area takes the current brush colour (white while the
    // brush was never set). Negative sizes count as 0. Throws SystemError when the surface
    // would exceed the size limit; the surface is then unchanged.
    virtual void setSize(int width, int height) = 0;

    // Brush: solid fill of later shapes and fills; setting it puts text back in opaque mode.
    virtual void setBrushColor(ColorValue color) = 0;
    virtual ColorValue brushColor() const = 0;

    // Pen: solid, mode copy. Width 0 draws one pixel; a negative width is ignored.
    virtual void setPenColor(ColorValue color) = 0;
    virtual ColorValue penColor() const = 0;
    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;

    // Font: name, character set, styles, height and colour are copied by assignment.
    virtual void setFont(const TileFont& font) = 0;
    virtual const TileFont& font() const = 0;
    // Points at 96 dpi: height = -(size × 96 / 72, rounded); 0 asks for the default height,
    // a negative size for a cell height.
    virtual void setFontSize(int points) = 0;
    virtual int fontSize() const = 0;
    virtual void setFontColor(ColorValue color) = 0;
    virtual ColorValue fontColor() const = 0;
    virtual void setFontName(const std::string& cp932Name) = 0;
    virtual void setFontBold(bool bold) = 0;

    virtual void fillRect(const PixelRect& rect) = 0;
    virtual PixelRect clipRect() const = 0;
    // Interior in the brush colour, outline centred on the box's first and last pixel
    // columns and rows: a pen of width w covers [edge - w div 2, edge + (w - 1) div 2].
    virtual void drawRectangle(int left, int top, int right, int bottom) = 0;
    virtual void drawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
    virtual void drawEllipse(int left, int top, int right, int bottom) = 0;

    // Text cell width and the font's cell height; both 0 for an empty text.
    // Throws SystemError when the font cannot be made at the current size.
    virtual int textWidth(const std::string& cp932Text) = 0;
    virtual int textHeight(const std::string& cp932Text) = 0;
    // Distance from the top of the character cell to the baseline.
    virtual int fontAscent() = 0;
    // The text cell's top-left corner at (x, y); the cell is filled with the brush colour
    // unless the background mode was set transparent after the brush was last set.
    virtual void drawText(int x, int y, const std::string& cp932Text) = 0;
    virtual void setBackgroundTransparent() = 0;

    // Outside the surface every channel reads 255; writes outside do nothing.
    virtual ColorValue pixel(int x, int y) const = 0;
    virtual void setPixel(int x, int y, ColorValue color) = 0;

    // Row access for pixel loops; y must lie inside the surface.
    virtual const Pixel* scanLine(int y) const = 0;
    virtual Pixel* scanLine(int y) = 0;

    // 1:1 copy of `sourceRect` of `source` to `destRect` (same size) of this surface;
    // what lies outside the source image is not copied.
    virtual void copyRect(const PixelRect& destRect, const DrawingSurface& source, const PixelRect& sourceRect) = 0;
};

} // namespace pelvoran
