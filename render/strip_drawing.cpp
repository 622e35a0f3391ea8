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

TileColumns tileColumnsOf(const TileDrawing& tile, RasterSurface& scratch)
{
    // The outline's pen reaches w div 2 left of the box and (w - 1) div 2 right of it.
    const std::int64_t w = std::max(tile.penWidth, 1);
    TileColumns c{std::int64_t{std::min(tile.left, tile.right)} - w / 2,
                  std::int64_t{std::max(tile.left, tile.right)} + (w - 1) / 2 + 1};
    scratch.setFontSize(tile.fontPoints);
    scratch.setBackgroundTransparent();
    const auto [textLeft, textRight] = scratch.textInkColumns(tile.textX, tile.text);
    if (textLeft < textRight) {
        c.left = std::min(c.left, textLeft);
        c.right = std::max(c.right, textRight);
    }
    return c;
}

std::vector<TileColumns> tileColumnsOf(const StripDrawing& strip, RasterSurface& scratch)
{
    std::vector<TileColumns> columns;
    columns.reserve(strip.tiles.size());
    scratch.setFont(strip.font);
    for (const TileDrawing& tile : strip.tiles)
        columns.push_back(tileColumnsOf(tile, scratch));
    return columns;
}

void drawStripRows(const StripDrawing& strip, RasterSurface& band, const std::vector<TileColumns>* columns)
{
    const std::int64_t firstRow = band.rowOrigin();
    const std::int64_t endRow = firstRow + band.height();
    const std::int64_t firstColumn = band.columnOrigin();
    const std::int64_t endColumn = firstColumn + band.width();
    band.setFont(strip.font);
    band.setBrushColor(strip.background);
    band.fillRect(band.clipRect());
    // The tiles are drawn on the drawing's columns only, as on a work image of that width.
    const PixelRect widened{std::max(strip.drawingWidth, band.clipRect().left), band.clipRect().top, band.clipRect().right,
                            band.clipRect().bottom};
    for (std::size_t i = 0; i < strip.tiles.size(); ++i) {
        const TileDrawing& tile = strip.tiles[i];
        if (columns && ((*columns)[i].right <= firstColumn || (*columns)[i].left >= endColumn))
            continue;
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
