// What the drawing pass of a render draws, as data: every tile's canvas state and calls in
// strip coordinates, and the strip's sizes. Any band of rows of the work image can be drawn
// from it alone, so bands can be drawn one after the other or at the same time.
#pragma once

#include "document/color_value.h"
#include "document/tile_document.h"
#include "document/tile_shape.h"
#include "render/raster_surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelvoran {

// One tile: the canvas state its calls are made with, its outlined shape and its text.
struct TileDrawing {
    ColorValue brush = 0;
    ColorValue pen = 0;
    int penWidth = 1; // as the canvas holds it: a negative frame width leaves the one before
    int fontPoints = 0;
    ColorValue fontColor = 0;
    TileShape shape = TileShape::Rectangle;
    int left = 0, top = 0, right = 0, bottom = 0; // the outline call's box: a circle's is its square
    int corner = 0;                               // a rounded rectangle's corner ellipse, width and height
    int textX = 0, textY = 0;
    std::string text; // CP932

    // The rows the outline can reach, a superset, right exclusive.
    std::int64_t outlineTop() const;
    std::int64_t outlineBottom() const;
};

struct StripDrawing {
    TileFont font;
    ColorValue background = 0;
    // The strip: the top-left width x height of the work image, both at least 0.
    int width = 0;
    int height = 0;
    // The columns the tiles are drawn on; columns from there to `width` (a negative frame
    // width makes the strip wider than the drawing) take `widenedColor`, the canvas's brush
    // colour after the last tile.
    int drawingWidth = 0;
    ColorValue widenedColor = 0;
    std::vector<TileDrawing> tiles;
};

// The columns [left, right) of the work image that one tile's calls may change.
struct TileColumns {
    std::int64_t left = 0;
    std::int64_t right = 0;
};

// One tile's columns; `scratch` holds the strip's font and measures the glyphs.
TileColumns tileColumnsOf(const TileDrawing& tile, RasterSurface& scratch);

// Every tile's columns, in tile order; `scratch` is a surface without pixels whose text
// engine measures the glyphs.
std::vector<TileColumns> tileColumnsOf(const StripDrawing& strip, RasterSurface& scratch);

// Draws the rows of `band` (a surface whose row and column origins say which rows and columns
// of the work image it holds) as the whole work image has them: the background, every tile in
// order, clipped to the band, then the widened columns. With `columns` (tileColumnsOf), a tile
// that cannot reach the band's columns is skipped.
void drawStripRows(const StripDrawing& strip, RasterSurface& band, const std::vector<TileColumns>* columns = nullptr);

} // namespace pelvoran
