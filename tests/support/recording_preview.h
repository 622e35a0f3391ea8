// A preview double that records the steps a render takes, in order.
#pragma once

#include "render/drawing_surface.h"
#include "render/preview_steps.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran::test {

class RecordingPreview final : public PreviewSteps {
public:
    // "busy on", "background", "copy WxH of WxH" (the rectangle, then the result's size),
    // "paint", "busy off".
    std::vector<std::string> steps;

    void showBusyIndicator() override { steps.push_back("busy on"); }
    void hideBusyIndicator() override { steps.push_back("busy off"); }
    void paintBackgroundAndLabel() override { steps.push_back("background"); }
    void copyResult(const DrawingSurface& result, const PixelRect& rect) override
    {
        steps.push_back("copy " + std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top)
                        + " of " + std::to_string(result.width()) + "x" + std::to_string(result.height()));
    }
    void paintPreview() override { steps.push_back("paint"); }

    // How many steps are `step` or begin with it and a space: count("copy") is the renders that
    // reached the preview, count("paint") its repaints.
    int count(std::string_view step) const
    {
        return static_cast<int>(std::count_if(steps.begin(), steps.end(), [step](const std::string& s) {
            return s.starts_with(step) && (s.size() == step.size() || s[step.size()] == ' ');
        }));
    }
};

} // namespace pelvoran::test
