// The choosers and settings that the preview follows: the next tile's colours (塗りの色, 文字の色,
// 枠の色), the font, the background colour, the refresh, the anti-aliasing level, and a
// settings box that renders when its edit ends or typing pauses. Owns the anti-aliasing
// choice's reading, the settings boxes' render trigger and the number boxes' marks. It changes
// the choosers' colours (kept by the panels), the workspace's settings, anti-aliasing and font,
// the settings boxes after New and Open, and the preview, and only through the window's context.
#pragma once

#include "ui/dialogs.h"
#include "ui/window_context.h"

#include <QObject>
#include <array>

class QAction;

namespace pelvoran {

class SettingsController final : public QObject {
    Q_OBJECT
public:
    // `antialiasItems`: the items of no anti-aliasing, 2x2 and 4x4, which hold the choice.
    SettingsController(WindowContext context, std::array<QAction*, 3> antialiasItems);

    void chooseFillColor();
    void chooseTextColor();
    void chooseFrameColor();
    void chooseBackgroundColor();
    void chooseFont();
    void refresh();  // renders the strip and repaints the preview
    // A new anti-aliasing level shows at once, so that an export never writes another one.
    void chooseNoAntialias();
    void chooseAntialias2x2();
    void chooseAntialias4x4();
    // Renders and repaints when the preview shows other settings, anti-aliasing or font than
    // the controls hold.
    void showCurrentSettings();

    // The settings boxes, the background colour and the anti-aliasing choice into the
    // workspace, before a command reads them; and the boxes back after New and Open.
    // A box that CP932 cannot hold is refused for Save only; for every other use its text is
    // simply not an integer and the reader takes its fallback.
    enum class Use { Render, Save };
    void takeSettingsFromControls(Use use = Use::Render);
    void showSettingsInControls();

private:
    void chooseStyleColor(ColorChooser& chooser);
    void chooseAntialias(QAction* item);

    WindowContext c_;
    std::array<QAction*, 3> antialias_;
};

} // namespace pelvoran
