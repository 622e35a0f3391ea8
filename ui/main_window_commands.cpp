// The colour and font choosers and the refresh.
#include "ui/main_window.h"

#include "document/tile_rows.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

void MainWindow::chooseStyleColor(ColorChooser& chooser)
{
    runCommand([this, &chooser] {
        chooseColor(chooser);
        showStyleColors();
    });
}

void MainWindow::chooseFillColor() { chooseStyleColor(fillColorChooser); }
void MainWindow::chooseTextColor() { chooseStyleColor(textColorChooser); }
void MainWindow::chooseFrameColor() { chooseStyleColor(frameColorChooser); }

void MainWindow::chooseBackgroundColor()
{
    runRecorded(command_name::background, Replay::RenderAndRepaint, [this] {
        if (!chooseColor(backgroundColorChooser))
            return;
        // The strip's own background shows the new colour at once, as an export would.
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

void MainWindow::chooseFont()
{
    runCommand([this] {
        const std::optional<TileFont> font = dialogs_.chooseFont(workspace.tileFont);
        if (!font) {
            paintPreview();
            return;
        }
        // The strip shows the new font at once, as an export would.
        workspace.tileFont = *font;
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

void MainWindow::refresh()
{
    runCommand([this] {
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
}

} // namespace pelvoran
