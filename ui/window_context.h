// What MainWindow gives the controllers that run commands beside its panels: the workspace,
// the dialogs, the preview, the panels they act on, the window's command boundary, and what a
// controller that follows the document needs. A controller reaches the rest of the window only
// through this.
#pragma once

#include "files/recovery_file.h"
#include "ui/undo_commands.h"

#include <QString>
#include <functional>

namespace pelvoran {

class Dialogs;
class DocumentNotices;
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
    WindowStatusBar& statusLine;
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

    // For the controllers that follow the document.
    DocumentNotices& notices;
    // A copy of what a save would store: the tiles, the settings as the boxes hold them (a text
    // the file cannot hold counts as no integer) and the current file's name.
    std::function<RecoveryRecord()> snapshot;
    // A document shown in place of the window's, with its settings and file name, unsaved and
    // with nothing to undo.
    std::function<void(const RecoveryRecord&)> showRecoveredDocument;
    // The undo history is at its saved state (also after New and Open).
    std::function<bool()> isSaved;
    // No step has been done since the window opened or since New or Open.
    std::function<bool()> hasNoSteps;
};

} // namespace pelvoran
