// What the render tests read back: attributes of the element lines, a render without a
// preview, and a text measured as the renderer measures it.
#pragma once

#include "render/preview_steps.h"
#include "render/raster_surface.h"
#include "render/strip_renderer.h"

#include <regex>
#include <stdexcept>
#include <string>

namespace pelvoran::test {

// The integer value of `name="…"` in an element line.
inline int attr(const std::string& line, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(" " + name + "=\"(-?[0-9]+)\"")))
        throw std::runtime_error("no " + name + " in " + line);
    return std::stoi(m[1]);
}

// Renders in the start-up font with no preview.
inline void render(StripRenderer& r, const TileDocument& d, const DocumentSettings& s = {},
                   AntialiasMode mode = AntialiasMode::None)
{
    NoPreview none;
    r.render(d, s, TileFont::startUp(), mode, none);
}

// TW, TH and the ascent of a text at a height in points, in the start-up font.
struct MeasuredText {
    int width, height, ascent;
};
inline MeasuredText measure(const std::string& text, int points)
{
    RasterSurface s;
    s.setFont(TileFont::startUp());
    s.setFontSize(points);
    return {s.textWidth(text), s.textHeight(text), s.fontAscent()};
}

// Where two surfaces first differ ("sizes …" or "pixel x,y"), or "none".
inline std::string firstDifference(const RasterSurface& a, const RasterSurface& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and "
               + std::to_string(b.width()) + "x" + std::to_string(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "none";
}

} // namespace pelvoran::test
