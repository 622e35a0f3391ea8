// What MainWindow gives the controllers that run commands beside its panels: the workspace,
// the dialogs, the preview, the panels they act on, the edit history, and the window's command
// boundary. A controller reaches the rest of the window only through this. A controller that
// follows the document (recovery, templates) records its changes through runRecorded, reads
// workspace.settings after takeSettingsFromControls, re-renders with showCurrentSettings,
// finds the saved state in workspace.modified after history.recordBoxEdits(), and listens to
// MainWindow::documentChanged; MainWindow hands it what ProjectFilesController offers (the
// current file, snapshot(), showRecoveredDocument(), documentSettled).
#pragma once

#include "ui/undo_commands.h"

#include <QString>
#include <functional>
#include <string>

namespace pelvoran {

class Dialogs;
class EditHistory;
class GeneralSettingsPanel;
class PreviewPane;
class TileEditorPanel;
class TileListPanel;
class WindowPreview;
class WindowStatusBar;
struct CurrentStyle;
class Workspace;

struct WindowContext {
    Workspace& workspace;
    Dialogs& dialogs;
    WindowPreview& preview;
    TileListPanel& tiles;
    TileEditorPanel& editor;
    PreviewPane& previewPane;
    GeneralSettingsPanel& general;
    WindowStatusBar& statusLine;
    EditHistory& history;
    // Runs a command; an error ends it and reaches the user.
    std::function<void(const std::function<void()>&)> runCommand;
    // The same as one undoable step named `name`.
    std::function<void(const QString& name, Replay replay, const std::function<void()>&)> runRecorded;
    // The settings boxes, background colour and anti-aliasing into the workspace.
    std::function<void()> takeSettingsFromControls;
    // A tile's style, its text aside, into the editing controls.
    std::function<void(const CurrentStyle&)> showTileStyleInControls;
    // The commands' enabled states may have changed.
    std::function<void()> commandsChanged;
    // The same settings for a save: a box that the project file cannot store is an error.
    std::function<void()> takeSettingsForSave;
    // The document's settings back into the boxes, after New and Open.
    std::function<void()> showSettingsInControls;
    // What undo brings back: the document, the boxes, the background colour, the selection.
    std::function<EditState()> editState;
    // Renders and repaints when the preview shows other settings than the controls hold.
    std::function<void()> showCurrentSettings;
    // Paints the preview and updates the status bar.
    std::function<void()> paintPreview;
    // A new document's errors are reported again, even when they read as the last one did.
    std::function<void()> forgetReportedError;
    // Opens a project file as a new, untitled document, after the unsaved-data question: it
    // becomes no current or recent file, and one step whether it loads or not.
    std::function<void(const std::string& path)> openUntitledCopy;
};

} // namespace pelvoran
