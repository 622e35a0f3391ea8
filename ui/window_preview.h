// The preview steps of the window: the busy indicator (busyIndicator, busyLabel) and the painting of
// the preview area (previewArea) from the result bitmap, on the background colour, with its label.
#pragma once

#include "commands/workspace.h"
#include "render/preview_steps.h"

#include <optional>

class QLabel;
class QWidget;

namespace pelvoran {

class PreviewArea;
class ShapeWidget;

class WindowPreview final : public PreviewSteps {
public:
    // `window` is the widget that holds every control: the busy indicator repaints it.
    WindowPreview(QWidget& window, PreviewArea& paintBox, ShapeWidget& busyBox, QLabel& busyLabel,
                  const Workspace& workspace);

    void showBusyIndicator() override;
    void hideBusyIndicator() override;
    void paintBackgroundAndLabel() override;
    void copyResult(const DrawingSurface& result, const PixelRect& rect) override;
    // When the area still shows the last whole result as the paint left it, only the columns
    // from the first changed one (or from the label, when it lies left of them) to the area's
    // right edge are painted again and shown; otherwise the whole area is.
    void showChangedColumns(const DrawingSurface& result, int firstColumn, int endColumn) override;
    // paintPreview: background, label, the result within ImageWidth x ImageHeight, indicator off.
    void paintPreview() override;
    // After an error report: a render that failed left the indicator on; the preview is
    // painted again (the last complete result, indicator off) as its next paint would.
    void repaintAfterFailedRender();
    // A command failed: a render it started never completed, whatever is painted next.
    void forgetUnfinishedRender() { rendering_.reset(); }

    // True when the last complete render used other settings, anti-aliasing or font than the
    // workspace holds now: the result is not what an export of the present settings writes.
    // Before the first render the start-up settings count as shown.
    bool showsOtherSettings() const;

private:
    // What a render reads besides the tiles.
    struct RenderInputs {
        DocumentSettings settings;
        AntialiasMode antialias;
        TileFont font;
        bool operator==(const RenderInputs&) const = default;
    };
    RenderInputs inputsNow() const;
    // The background and the label on the canvas's columns from `left` on, or from a little
    // left of the label when it begins before `left`; gives the first column painted.
    int paintBackgroundAndLabelFrom(int left);

    // Where the canvas stood when it was last given the whole result over its background:
    // while the area is the same, the canvas still shows that result.
    struct ShownCanvas {
        int width = 0, height = 0, scrollX = 0, scrollY = 0;
        double zoom = 0;
        int stripWidth = 0, stripHeight = 0;
        bool operator==(const ShownCanvas&) const = default;
    };
    ShownCanvas canvasNow() const;

    QWidget& window_;
    PreviewArea& paintBox_;
    ShapeWidget& busyBox_;
    QLabel& busyLabel_;
    const Workspace& workspace_;
    RenderInputs shown_;
    // Set while a render runs: it becomes shown_ once the render completes.
    std::optional<RenderInputs> rendering_;
    // Set by the copy of a whole result onto a fresh background; a background alone clears it.
    std::optional<ShownCanvas> wholeResultShown_;
};

} // namespace pelvoran
