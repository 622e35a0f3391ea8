#include "render/strip_drawing.h"

#include <algorithm>

namespace pelvoran {

// The pen of width w covers [edge - w div 2, edge + (w - 1) div 2] of the box's edges (a pen
// of width 0 draws one pixel).
std::int64_t TileDrawing::outlineTop() const
{
    const std::int64_t w = std::max(penWidth, 1);
    return std::min(top, bottom) - w / 2;
}

std::int64_t TileDrawing::outlineBottom() const
{
    const std::int64_t w = std::max(penWidth, 1);
    return std::int64_t{std::max(top, bottom)} + (w - 1) / 2;
}

void drawStripRows(const StripDrawing& strip, RasterSurface& band)
{
    const std::int64_t firstRow = band.rowOrigin();
    const std::int64_t endRow = firstRow + band.height();
    band.setFont(strip.font);
    band.setBrushColor(strip.background);
    band.fillRect(band.clipRect());
    // The tiles are drawn on the drawing's columns only, as on a work image of that width.
    const PixelRect widened{strip.drawingWidth, band.clipRect().top, band.width(), band.clipRect().bottom};
    for (const TileDrawing& tile : strip.tiles) {
        band.setFontColor(tile.fontColor);
        band.setFontSize(tile.fontPoints);
        band.setPenWidth(tile.penWidth);
        band.setBrushColor(tile.brush);
        band.setPenColor(tile.pen);
        if (tile.outlineTop() < endRow && tile.outlineBottom() > firstRow) {
            switch (tile.shape) {
            case TileShape::RoundedRectangle:
                band.drawRoundRect(tile.left, tile.top, tile.right, tile.bottom, tile.corner, tile.corner);
                break;
            case TileShape::Circle:
            case TileShape::Ellipse: band.drawEllipse(tile.left, tile.top, tile.right, tile.bottom); break;
            case TileShape::Rectangle: band.drawRectangle(tile.left, tile.top, tile.right, tile.bottom); break;
            }
        }
        band.setBackgroundTransparent();
        // Glyphs may reach beyond the text cell: the text engine clips them to the band.
        band.drawText(tile.textX, tile.textY, tile.text);
    }
    if (widened.left < widened.right) {
        band.setBrushColor(strip.widenedColor);
        band.fillRect(widened);
    }
}

} // namespace pelvoran
