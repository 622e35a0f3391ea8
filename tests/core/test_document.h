// Small builders for tile documents in tests.
#pragma once

#include "commands/workspace.h"
#include "document/cp932.h"

#include <string>
#include <vector>

namespace pelvoran::test {

// One tile's values, all as text because appendTile takes strings. The defaults let a test name
// only what it cares about: a height of 30, no inversion, and text and frame in the same colour.
struct Tile {
    std::string text;
    std::string height = "30";
    std::string invert = "0";
    std::string textColor = "10485760";
    std::string fillColor = "16777215";
    std::string frameColor = "10485760";
    std::string shape = "0";
    std::string vAlign = "1";
};

// The braced list is positional, so its order must match the column order appendTile expects;
// swapping two colours would still compile.
inline TileDocument documentOf(const std::vector<Tile>& tiles)
{
    TileDocument d;
    for (const Tile& t : tiles)
        d.appendTile({t.text, t.height, t.invert, t.textColor, t.fillColor, t.frameColor, t.shape, t.vAlign}, t.text);
    return d;
}

// Records the preview steps in order.
class RecordingPreview final : public PreviewSteps {
public:
    std::vector<std::string> steps;
    void showBusyIndicator() override { steps.push_back("busy on"); }
    void hideBusyIndicator() override { steps.push_back("busy off"); }
    void paintBackgroundAndLabel() override { steps.push_back("background"); }
    void copyResult(const DrawingSurface& result, const PixelRect& rect) override
    {
        // The rectangle's right and bottom are exclusive: left 10 and right 40 record a width of
        // 30, followed by the size of the whole surface.
        steps.push_back("copy " + std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top)
                        + " of " + std::to_string(result.width()) + "x" + std::to_string(result.height()));
    }
    void paintPreview() override { steps.push_back("paint"); }
};

} // namespace pelvoran::test
