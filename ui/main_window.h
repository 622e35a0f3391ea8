// The main window: it makes the panels (preview pane, tile list, tile editor, general settings)
// and lays them out, builds the menus from the command table (command_table.h), makes the
// controllers (project files, tile commands, tile clipboard and phrases, settings, image
// export, view, templates, recovery; setUpControllers) and gives them its command boundary:
// the error report, the undoable steps and the commands' enabled states. It runs no command
// of its own.
// Tests reach the controls through the panels' accessors or by object name.
#pragma once

#include "commands/workspace.h"
#include "ui/command_table.h"
#include "ui/dialogs.h"
#include "ui/general_settings_panel.h"
#include "ui/image_export_controller.h"
#include "ui/preview_pane.h"
#include "ui/project_files_controller.h"
#include "ui/settings_controller.h"
#include "ui/template_controller.h"
#include "ui/tile_clipboard_controller.h"
#include "ui/tile_commands_controller.h"
#include "ui/tile_editor_panel.h"
#include "ui/tile_list_panel.h"
#include "ui/undo_commands.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QSessionManager;

namespace pelvoran {

class EditHistory;
class PreviewPicking;
class RecoveryController;
class ViewController;
class WindowCommands;
class WindowStatusBar;
class WindowPreview;

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Everything the user edits and the renderer's images.
    Workspace workspace;

    // The widget that holds every control at its designed place; it scrolls in the window
    // when the window is smaller than the design.
    QWidget* controlsArea() const { return controlsArea_; }
    // The panels, by area; each gives its controls the document's names as object names, and
    // window_layout.h their places.
    PreviewPane& previewPane() const { return *previewPane_; }
    TileListPanel& tileListPanel() const { return *tiles_; }       // 文字一覧
    TileEditorPanel& tileEditor() const { return *editor_; }        // 文字設定 and 文字操作
    GeneralSettingsPanel& generalSettings() const { return *general_; }  // 全般設定

    // The menus; their items are the command table's (command_table.h).
    QMenu* menu(CommandMenu which) const;
    QMenu* imageMenu() const;  // 画像設定(&G), which holds the anti-aliasing menu
    // The item of a command, or its key's action.
    QAction* command(CommandId id) const;

    // The controllers, which run the commands (command_table.cpp names each handler).
    ProjectFilesController& projectFiles() { return *files_; }
    TileCommandsController& tileCommands() { return *tileCommands_; }
    TileClipboardController& tileClipboard() { return *clipboard_; }
    SettingsController& settingsCommands() { return *settings_; }
    ImageExportController& imageExport() { return *export_; }
    // The templates and 背景を透明にする.
    TemplateController& templates() { return *templates_; }
    // Unsaved edits kept against a crash, once given a folder (the program gives the user's).
    RecoveryController& recovery() { return *recovery_; }
    ViewController& view() { return *view_; }
    // The undoable steps (main_window_editing.cpp).
    EditHistory& history() { return *history_; }
    WindowStatusBar& statusLine();
    PreviewPicking& picking();

Q_SIGNALS:
    // The document or a setting changed: a step was done, undone or redone (New and Open are
    // steps too). Controllers that follow the document (recovery, templates) listen here.
    void documentChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the controllers that work beside the panels are made: each is given the
    // workspace, the dialogs and documentChanged (main_window.cpp).
    void setUpControllers();
    void buildControls(QWidget* client);
    void buildMenu();
    void setTabOrder();
    // Gives every control, menu item and menu the document's name as its object name.
    void nameControls();
    // Names and descriptions for assistive technology (main_window_controls.cpp); the preview's
    // description follows the strip and the selection.
    void nameControlsForReaders();
    void describePreview();
    // The menu bar, and each menu by its title (the controllers' menus too).
    void nameMenusForReaders();

    // Runs a command; a SystemError ends it and reaches the user through the error report.
    void runCommand(const std::function<void()>& command);
    // Shows the error report's text (the full stop rule already applied).
    void reportError(const std::string& reportText);
    void reportRowDrawError(const std::string& reportText);
    void commitDataRequested(QSessionManager& manager);
    void paintPreview();
    void setUpStatusBar();
    void updateStatusBar();
    // The tile under a click on the preview (main_window_controls.cpp).
    void setUpPicking();
    void pickTile(int row, Qt::KeyboardModifiers modifiers);
    void setUpEditing();
    // The controls' signals while the window is taken down (a text box losing the focus)
    // start no command and record no step.
    void tearDownEditing();
    // Every command's enabled state and the undo and redo items' step names.
    void updateEditActions();
    EditState editState() const;
    // The text and height boxes, then the boxes of the general settings.
    std::vector<QLineEdit*> textBoxes() const;
    void restoreEditState(const EditState& state, const TileChange& change, StepDirection direction, Replay replay);
    // The list and the preview bring the rows a step changed into view, on its `after` side
    // or (for an undo) the one before.
    void showChangedTiles(const TileChange& change, bool after);
    // Runs a command that changes the document as one undoable step named `name`; a command
    // that fails or changes nothing the project file holds leaves no step.
    void runRecorded(const QString& name, Replay replay, const std::function<void()>& command);

    Dialogs& dialogs_;
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<WindowPreview> preview_;
    std::unique_ptr<WindowStatusBar> statusBarNotes_;
    std::unique_ptr<PreviewPane> previewPane_;
    std::unique_ptr<TileListPanel> tiles_;
    std::unique_ptr<TileEditorPanel> editor_;
    std::unique_ptr<GeneralSettingsPanel> general_;
    // The controllers reach the panels, the preview and the history: they go first.
    std::unique_ptr<SettingsController> settings_;
    std::unique_ptr<TileClipboardController> clipboard_;
    std::unique_ptr<TileCommandsController> tileCommands_;
    std::unique_ptr<ProjectFilesController> files_;
    std::unique_ptr<ImageExportController> export_;
    ViewController* view_ = nullptr;
    std::unique_ptr<TemplateController> templates_;
    std::unique_ptr<RecoveryController> recovery_;
    WindowCommands* commands_ = nullptr;
    QWidget* controlsArea_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    PreviewPicking* picking_ = nullptr;
    std::string lastReportedError_;
};

} // namespace pelvoran
