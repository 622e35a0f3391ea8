// The preview follows the settings: a settings box renders when its edit ends or typing
// pauses, and the anti-aliasing level, the background colour and the font render when chosen.
// The number boxes show when their text is not what the strip is drawn with.
#include "ui/main_window.h"

#include "document/current_style.h"
#include "ui/number_box_marker.h"
#include "ui/number_box_notes.h"
#include "ui/settings_render_trigger.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

void MainWindow::showCurrentSettings()
{
    runCommand([this] {
        takeSettingsFromControls();
        if (!preview_->showsOtherSettings())
            return;
        workspace.render(*preview_);
        paintPreview();
    });
}

void MainWindow::setUpSettingsRendering()
{
    settingsRender_ = new SettingsRenderTrigger([this] { showCurrentSettings(); }, this);
    for (QLineEdit* box : settingsBoxes())
        settingsRender_->watch(box);

    // The fallbacks are the readers' own (the tile height's and the settings').
    auto* marks = new NumberBoxMarker(this);
    marks->watch(editor_->heightBox(), {kHeightFallback, kSmallestDrawnHeight, heightDrawnAs});
    const auto boxes = settingsBoxes();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        marks->watch(boxes[i], {kGeneralSettings[i]->fallback, kGeneralSettings[i]->smallestDrawn,
                                drawnAsNoteOf(*kGeneralSettings[i])});
}

} // namespace pelvoran
