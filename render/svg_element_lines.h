// The SVG element lines: one complete element per line, appended while the renderer draws,
// reading the canvas state right after the drawing call that they describe. addRect,
// addRoundRect, addEllipse and addText are SVGRect, SVGRoundRect, SVGEllipse and SVGText.
#pragma once

#include "document/tile_shape.h"
#include "render/drawing_surface.h"

#include <string>
#include <vector>

namespace pelvoran {

// "&" -> "&amp;", then "<" -> "&lt;", ">" -> "&gt;", "'" -> "&apos;"; byte by byte on CP932.
std::string escapeSvgText(const std::string& cp932Text);

class SvgElementLines {
public:
    SvgElementLines(DrawingSurface& canvas, std::vector<std::string>& lines) : canvas_(canvas), lines_(lines) {}

    void addRect(int left, int top, int right, int bottom);
    void addRoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void addEllipse(int x1, int y1, int x2, int y2);
    void addText(int x, int y, const std::string& cp932Text);
    // The line of a tile's outline: a rectangle, a rounded one with a corner ellipse of
    // corner x corner, or an ellipse (a circle's box is its square).
    void addOutline(TileShape shape, const PixelRect& box, int corner);

private:
    std::string fillAndStroke() const;

    DrawingSurface& canvas_;
    std::vector<std::string>& lines_;
};

} // namespace pelvoran
