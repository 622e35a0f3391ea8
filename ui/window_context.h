// What MainWindow gives the controllers that run commands beside its panels: the workspace,
// the dialogs, the preview, the panels they act on, and the window's command boundary. A
// controller reaches the rest of the window only through this.
#pragma once

#include "ui/undo_commands.h"

#include <QString>
#include <functional>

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
};

} // namespace pelvoran
