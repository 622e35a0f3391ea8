// The settings commands, and the preview following the settings boxes.
#include "ui/settings_controller.h"

#include "commands/workspace.h"
#include "document/current_style.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "ui/edit_history.h"
#include "ui/general_settings_panel.h"
#include "ui/number_box_marker.h"
#include "ui/number_box_notes.h"
#include "ui/qt_color.h"
#include "ui/settings_render_trigger.h"
#include "ui/tile_editor_panel.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QLineEdit>

namespace pelvoran {
namespace {

// A settings box's text in CP932, or the error that names the box.
// For every use but Save, such a text is simply not an integer: the reader takes its fallback.
std::string settingsText(const QLineEdit* box, const char* boxName, bool refuseUnstorable)
{
    // Outside Save nothing is refused: a text with a line break or a character outside CP932 is
    // replaced by "?", so half-typed input does not abort a preview.
    if (!refuseUnstorable) {
        const std::optional<std::string> text = cp932OfQString(box->text());
        return text && !holdsLineBreak(box->text()) ? *text : std::string("?");
    }
    // Tested before the conversion, so a text with both problems is reported for its line break.
    if (holdsLineBreak(box->text()))
        throw SystemError(messages::settingsBoxHasLineBreak(boxName));
    const std::optional<std::string> text = cp932OfQString(box->text());
    if (!text)
        throw SystemError(messages::settingsBoxNotCp932(boxName, box->text().toStdString()));
    return *text;
}

} // namespace

SettingsController::SettingsController(WindowContext context, std::array<QAction*, 3> antialiasItems)
    : c_(std::move(context)), antialias_(antialiasItems)
{
    // Parented to the controller, so Qt deletes the trigger together with the `this` that its
    // callback captures.
    auto* render = new SettingsRenderTrigger([this] { showCurrentSettings(); }, this);
    for (QLineEdit* box : c_.general.boxes())
        render->watch(box);

    // The fallbacks are the readers' own (the tile height's and the settings').
    auto* marks = new NumberBoxMarker(this);
    marks->watch(c_.editor.heightBox(), {kHeightFallback, kSmallestDrawnHeight, heightDrawnAs});
    const auto& boxes = c_.general.boxes();
    // Box i belongs to setting i; taking and showing the settings below rely on the same pairing.
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        marks->watch(boxes[i], {kGeneralSettings[i]->fallback, kGeneralSettings[i]->smallestDrawn,
                                drawnAsNoteOf(*kGeneralSettings[i])});
}

// The boxes are stored one by one, so with Use::Save a refused box 2 throws after boxes 0 and 1
// have reached the workspace, while the colour and the anti-aliasing mode keep their former
// values.
void SettingsController::takeSettingsFromControls(Use use)
{
    DocumentSettings& s = c_.workspace.settings;
    const auto& boxes = c_.general.boxes();
    const auto texts = s.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        *texts[i] = settingsText(boxes[i], kGeneralSettings[i]->caption, use == Use::Save);
    s.backgroundColor = c_.general.backgroundColorChooser.color;
    // Asked from the finest level down; when neither 4x4 nor 2x2 is checked the mode is None, so
    // item 0 need not be read.
    c_.workspace.antialias = antialias_[2]->isChecked()   ? AntialiasMode::Samples4x4
                             : antialias_[1]->isChecked() ? AntialiasMode::Samples2x2
                                                          : AntialiasMode::None;
}

// setText() does not emit textEdited, so filling the boxes starts no delayed render, but it does
// clear each box's own typing history. The anti-aliasing items are left as they are.
void SettingsController::showSettingsInControls()
{
    const DocumentSettings& s = c_.workspace.settings;
    const auto& boxes = c_.general.boxes();
    const auto texts = s.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        boxes[i]->setText(qStringOfCp932(*texts[i]));
    c_.general.backgroundColorChooser.color = s.backgroundColor;
}

// The controls go into the workspace before the comparison, so that it is made against what the
// user sees now. The early return spares a render when a box merely loses the focus without a
// change.
void SettingsController::showCurrentSettings()
{
    c_.runCommand([this] {
        takeSettingsFromControls();
        if (!c_.preview.showsOtherSettings())
            return;
        c_.workspace.render(c_.preview);
        c_.paintPreview();
    });
}

// The panel's colours are shown again whether or not a colour was kept. Nothing is rendered,
// because these colours are for the next tile.
void SettingsController::chooseStyleColor(ColorChooser& chooser)
{
    c_.runCommand([this, &chooser] {
        chooseAndKeepColor(c_.dialogs, chooser);
        c_.editor.showStyleColors();
    });
}

void SettingsController::chooseFillColor() { chooseStyleColor(c_.editor.fillColorChooser); }
void SettingsController::chooseTextColor() { chooseStyleColor(c_.editor.textColorChooser); }
void SettingsController::chooseFrameColor() { chooseStyleColor(c_.editor.frameColorChooser); }

void SettingsController::chooseBackgroundColor()
{
    c_.runRecorded(command_name::background, Replay::RenderAndRepaint, [this] {
        // A kept colour is at first in the chooser alone; takeSettingsFromControls() must copy it
        // into the settings before the render can use it.
        if (!chooseAndKeepColor(c_.dialogs, c_.general.backgroundColorChooser))
            return;
        // The strip's own background shows the new colour at once, as an export would.
        takeSettingsFromControls();
        c_.workspace.render(c_.preview);
        c_.paintPreview();
    });
}

void SettingsController::chooseFont()
{
    c_.runCommand([this] {
        const std::optional<TileFont> font = c_.dialogs.chooseFont(c_.workspace.tileFont);
        if (!font) {
            // Without a chosen font the existing strip is painted again, and the workspace stays
            // unchanged.
            c_.paintPreview();
            return;
        }
        // The strip shows the new font at once, as an export would.
        c_.workspace.tileFont = *font;
        takeSettingsFromControls();
        c_.workspace.render(c_.preview);
        c_.paintPreview();
    });
}

// Unlike showCurrentSettings(), this renders without asking whether the preview is already up to
// date.
void SettingsController::refresh()
{
    c_.runCommand([this] {
        takeSettingsFromControls();
        c_.workspace.render(c_.preview);
        c_.paintPreview();
    });
}

void SettingsController::chooseAntialias(QAction* item)
{
    // The item must be checked first, because takeSettingsFromControls() reads the level from the
    // items.
    item->setChecked(true);
    showCurrentSettings();
}

void SettingsController::chooseNoAntialias() { chooseAntialias(antialias_[0]); }
void SettingsController::chooseAntialias2x2() { chooseAntialias(antialias_[1]); }
void SettingsController::chooseAntialias4x4() { chooseAntialias(antialias_[2]); }

} // namespace pelvoran
