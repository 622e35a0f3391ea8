// The drawing surface over its own rows of packed 0xFFRRGGBB pixels (32 bits per pixel).
// By concern: raster_surface.cpp (pixels, sizes, drawing state, pixel access),
// raster_surface_shapes.cpp (fills and outlines), raster_surface_text.cpp (text) and
// raster_surface_copy.cpp (copies and comparison).
#pragma once

#include "render/drawing_surface.h"
#include "render/text/text_engine.h"

#include <memory>
#include <vector>

namespace pelvoran {

class RasterSurface final : public DrawingSurface {
public:
    RasterSurface();
    ~RasterSurface() override;
    RasterSurface(const RasterSurface& other);
    RasterSurface& operator=(const RasterSurface& other);

    // Largest surface in bytes; a bigger setSize() fails with a SystemError. The build sets it;
    // a fuzz target that renders at another build's cap sets that one before its first render.
    static std::int64_t byteLimit();
    static void setByteLimit(std::int64_t bytes);
    // Throws the SystemError of setSize() when width x height (negative sides count as 0)
    // exceeds byteLimit().
    static void checkSize(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int width, int height) override;

    void setBrushColor(ColorValue color) override;
    ColorValue brushColor() const override { return brushColor_; }
    void setPenColor(ColorValue color) override { penColor_ = color; }
    ColorValue penColor() const override { return penColor_; }
    void setPenWidth(int width) override;
    int penWidth() const override { return penWidth_; }

    void setFont(const TileFont& font) override;
    const TileFont& font() const override { return font_; }
    void setFontSize(int points) override;
    int fontSize() const override;
    void setFontColor(ColorValue color) override { fontColor_ = color; }
    ColorValue fontColor() const override { return fontColor_; }
    void setFontName(const std::string& cp932Name) override;
    void setFontBold(bool bold) override;

    void fillRect(const PixelRect& rect) override;
    PixelRect clipRect() const override
    {
        return {columnOrigin_, rowOrigin_, columnOrigin_ + width(), rowOrigin_ + height()};
    }
    void drawRectangle(int left, int top, int right, int bottom) override;
    void drawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void drawEllipse(int left, int top, int right, int bottom) override;

    int textWidth(const std::string& cp932Text) override;
    int textHeight(const std::string& cp932Text) override;
    int fontAscent() override;
    void drawText(int x, int y, const std::string& cp932Text) override;
    void setBackgroundTransparent() override { opaqueText_ = false; }
    // The columns [first, second) that drawText(x, y, text) may change in the current font,
    // the opaque background's box included.
    std::pair<std::int64_t, std::int64_t> textInkColumns(int x, const std::string& cp932Text);

    ColorValue pixel(int x, int y) const override;
    void setPixel(int x, int y, ColorValue color) override;
    const Pixel* scanLine(int y) const override;
    Pixel* scanLine(int y) override;
    void copyRect(const PixelRect& destRect, const DrawingSurface& source, const PixelRect& sourceRect) override;

    // The rows, stride() pixels apart: pixel (x, y) is pixels()[y * stride() + x]; null while
    // the surface has no pixels. The stride is the width but after widenKeepingColumns.
    const Pixel* pixels() const { return pixels_.data(); }
    int stride() const { return stride_; }
    // Every pixel equal, the sizes too.
    bool samePixels(const RasterSurface& other) const;

    // A surface may hold a band of a taller image: its rows are the image's rows from
    // rowOrigin() on, and every row it takes or gives (drawing, clipRect, pixel, setPixel,
    // scanLine, copyRect's destination) is an image row, so a band drawn call by call has the
    // pixels of the same rows drawn whole. 0 unless set; sizes and content are unchanged;
    // rowOrigin() + height() must fit in an int. copyRect reads its source from row 0 on.
    void setRowOrigin(int firstRow) { rowOrigin_ = firstRow; }
    int rowOrigin() const { return rowOrigin_; }
    // Likewise for a piece of a wide band: its columns are the image's from columnOrigin() on,
    // and scanLine(y) is the row's pixel in that column. 0 unless set.
    void setColumnOrigin(int firstColumn) { columnOrigin_ = firstColumn; }
    int columnOrigin() const { return columnOrigin_; }
    // Exchanges the pixels, sizes and origins with `other`; the drawing state stays.
    void swapPixels(RasterSurface& other) noexcept;

    // Makes the surface width x height with undefined content, releasing the old pixels first;
    // for a caller that fills the whole surface next. Same size limit as setSize().
    void recreate(int width, int height);
    // Makes the surface `width` wide at its height, keeping the pixels of its first
    // `keptColumns` columns; the others are undefined, for a caller that draws them next. The
    // rows stay where they are while their stride has room; otherwise they move to rows with
    // a quarter more room, so that a strip that grows a little at a time is seldom copied.
    // Same size limit as setSize() (for the room too); on a failure the surface is unchanged.
    void widenKeepingColumns(int width, int keptColumns);

private:
    static PixelMemory makePixels(int width, int height);
    void fillSpan(int y, std::int64_t x0, std::int64_t x1, Pixel pixel);
    void drawOutlinedShape(int left, int top, int right, int bottom, std::int64_t cornerWidth,
                           std::int64_t cornerHeight, bool ellipse);
    // The text engine's font for font_, made when first needed.
    const SizedFont& sizedFont();
    void invalidateFont();
    // Pixel (x, y) of the image lies on the surface.
    bool holds(int x, int y) const;

    PixelMemory pixels_; // empty while the surface has no pixels
    int width_ = 0; // the size as set, also when one side is 0
    int height_ = 0;
    int stride_ = 0; // pixels from one row to the next
    int rowOrigin_ = 0;
    int columnOrigin_ = 0;
    ColorValue brushColor_ = kWhite;
    ColorValue penColor_ = kBlack;
    int penWidth_ = 1;
    bool opaqueText_ = true;
    TileFont font_;
    ColorValue fontColor_ = kBlack;
    std::shared_ptr<const SizedFont> sizedFont_;
    // A shape's inner span per row, kept between shapes so that drawing allocates nothing.
    struct RowSpan {
        std::int64_t x0 = 0, x1 = 0;
    };
    std::vector<RowSpan> innerSpans_;
};

} // namespace pelvoran
