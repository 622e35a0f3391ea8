// What the recovery controller reads from the window and puts back into it, through its context.
#include "ui/main_window.h"

#include "ui/qt_color.h"
#include "files/recovery_file.h"
#include "ui/edit_history.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_panel.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

RecoveryRecord MainWindow::snapshot() const
{
    RecoveryRecord record;
    record.header.projectFile = currentFile_;
    record.document = workspace.document;
    record.settings = workspace.settings;
    // The boxes as typed, as a save would store them; a text the file cannot hold is no
    // integer, as for every use but Save.
    const auto boxes = settingsBoxes();
    const auto texts = record.settings.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i) {
        const QString text = boxes[i]->text();
        const bool oneLine = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
        *texts[i] = oneLine ? cp932OfQString(text).value_or("?") : std::string("?");
    }
    record.settings.backgroundColor = backgroundColorChooser.color;
    return record;
}

void MainWindow::showRecoveredDocument(const RecoveryRecord& record)
{
    history_->recordBoxEdits();
    tiles_->model().aboutToClear();
    workspace.document = record.document;
    workspace.settings = record.settings;
    showSettingsInControls();
    tiles_->model().documentReplaced();
    projectPath_ = record.header.projectFile;
    setCurrentFile(record.header.projectFile);
    // Nothing to undo, and unsaved: no state of the history is the saved one.
    history_->startFresh();
    history_->stack().resetClean();
    workspace.modified = true;
    updateCaption();
    runCommand([this] {
        takeSettingsFromControls();
        workspace.render(*preview_);
        paintPreview();
    });
    updateEditActions();
}

} // namespace pelvoran
