// What MainWindow gives the controllers that run commands beside its panels: the workspace,
// the dialogs, the preview, the panels they act on, the window's command boundary, the
// settings boxes and the opening of a file as an untitled copy. A controller reaches the rest
// of the window only through this.
#pragma once

#include "ui/undo_commands.h"

#include <QString>
#include <functional>
#include <string>

namespace pelvoran {

class Dialogs;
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
    // The settings into the workspace for a save: box edits typed a moment ago become their
    // step first, and a box that the project file cannot hold is refused (SystemError).
    std::function<void()> takeSettingsForSave;
    // The workspace's settings and background colour back into the boxes.
    std::function<void()> showSettingsInControls;
    // Opens a project file as a new, untitled document, after the unsaved-data question: it
    // becomes no current or recent file, and one step whether it loads or not.
    std::function<void(const std::string& path)> openUntitledCopy;
};

} // namespace pelvoran
