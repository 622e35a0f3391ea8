// The main window: it makes the panels (preview pane, tile list, tile editor, general settings)
// and lays them out, builds the menus from the command table (command_table.h), makes the
// controllers (tile clipboard and phrases, view, image export; setUpControllers) and runs the
// commands that are still its own: the tile operations, undo and redo, and the project files.
// Tests reach the controls through the panels' accessors or by object name.
#pragma once

#include "commands/workspace.h"
#include "files/project_text_encoding.h"
#include "document/current_style.h"
#include "ui/command_table.h"
#include "ui/dialogs.h"
#include "ui/general_settings_panel.h"
#include "ui/image_export_controller.h"
#include "ui/preview_pane.h"
#include "ui/project_files_controller.h"
#include "ui/tile_editor_panel.h"
#include "ui/tile_clipboard_controller.h"
#include "ui/tile_commands_controller.h"
#include "ui/tile_list_panel.h"
#include "ui/undo_commands.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSessionManager;
class QUrl;

namespace pelvoran {

class BevelPanel;
class EditHistory;
class GeneralSettingsPanel;
class RecentFiles;
class SettingsRenderTrigger;
class PreviewArea;
class PreviewPicking;
class ViewController;
class WindowCommands;
class WindowStatusBar;
struct TileEntries;
class ShapeWidget;
class TileListModel;
class TileListView;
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
    // 文字一覧
    TileListPanel& tileListPanel() const { return *tiles_; }
    // 文字設定 and 文字操作
    TileEditorPanel& tileEditor() const { return *editor_; }
    // 全般設定
    GeneralSettingsPanel& generalSettings() const { return *general_; }

    // The menus; their items are the command table's (command_table.h).
    QMenu* menu(CommandMenu which) const;
    QMenu* imageMenu() const;  // 画像設定(&G), which holds the anti-aliasing menu
    // The item of a command, or its key's action.
    QAction* command(CommandId id) const;

    // The choosers and what each keeps between openings.
    ColorChooser fillColorChooser, textColorChooser, frameColorChooser, backgroundColorChooser;

    // Add, insert, delete, replace, move and load tiles; undo and redo.
    TileCommandsController& tileCommands() { return *tileCommands_; }
    // The colour and font choosers and the refresh (main_window_commands.cpp).
    void chooseFillColor();
    void chooseTextColor();
    void chooseFrameColor();
    void chooseBackgroundColor();
    void chooseFont();
    void refresh();  // renders the strip and repaints the preview
    // Renders and repaints when the preview shows other settings, anti-aliasing or font than
    // the controls hold (main_window_settings.cpp).
    void showCurrentSettings();
    void chooseNoAntialias();
    void chooseAntialias2x2();
    void chooseAntialias4x4();
    void paintPreview();

    // The undoable steps (main_window_editing.cpp).
    EditHistory& history() { return *history_; }
    // The commands over several tiles: the tile clipboard and phrases.
    TileClipboardController& tileClipboard() { return *clipboard_; }
    // The preview's zoom.
    ViewController& view() { return *view_; }
    // 画像保存(&S) and 画像をコピー(&C).
    ImageExportController& imageExport() { return *export_; }
    // The tile under a click on the preview (main_window_tiles.cpp).
    void pickTile(int row, Qt::KeyboardModifiers modifiers);
    WindowStatusBar& statusLine();
    PreviewPicking& picking();
    // New, open, save, the recent files, drops and the questions before data is lost.
    ProjectFilesController& projectFiles() { return *files_; }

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
    // The colour choosers as they start (main_window_choosers.cpp).
    void setUpChoosers();
    // Gives every control, menu item and menu the document's name as its object name.
    void nameControls();
    // Names and descriptions for assistive technology, and the label of each box
    // (accessible_names.cpp); the descriptions that follow the style colours and the preview.
    void nameControlsForReaders();
    void describeStyleColors();
    void describePreview();

    // Runs a command; a SystemError ends it and reaches the user through the error report.
    void runCommand(const std::function<void()>& command);
    // Shows the error report's text (the full stop rule already applied).
    void reportError(const std::string& reportText);
    void reportRowDrawError(const std::string& reportText);

    // The settings boxes, the background colour and the anti-aliasing choice into the
    // workspace, before a command reads them; and the boxes back after New and Open.
    // A box that CP932 cannot hold is refused for Save only; for every other use its text is
    // simply not an integer and the reader takes its fallback.
    enum class SettingsUse { Render, Save };
    void takeSettingsFromControls(SettingsUse use = SettingsUse::Render);
    void showSettingsInControls();
    // textBox's text and fill colours, styleSample's frame and fill colours.
    void showStyleColors();
    void commitDataRequested(QSessionManager& manager);
    void chooseStyleColor(ColorChooser& chooser);

    // A tile's style, its text aside, into the editing controls.
    void showTileStyleInControls(const CurrentStyle& style);
    void setUpStatusBar();
    void updateStatusBar();
    void setUpPicking();
    // A settings box renders when its edit ends and when typing pauses; a number box that is
    // no integer or draws nothing is marked.
    void setUpSettingsRendering();
    void setUpEditing();
    // The controls' signals while the window is taken down (a text box losing the focus)
    // start no command and record no step.
    void tearDownEditing();
    // Every command's enabled state and the undo and redo items' step names.
    void updateEditActions();
    EditState editState() const;
    // The text and height boxes, then the boxes of the general settings.
    std::vector<QLineEdit*> textBoxes() const;
    // The boxes of the general settings, in the order of kGeneralSettings.
    const std::array<QLineEdit*, kGeneralSettingCount>& settingsBoxes() const { return general_->boxes(); }
    void restoreEditState(const EditState& state, const TileChange& change, StepDirection direction, Replay replay);
    // Runs a command that changes the document as one undoable step named `name`; a command
    // that fails or changes nothing the project file holds leaves no step.
    void runRecorded(const QString& name, Replay replay, const std::function<void()>& command);
    // Shows the colour chooser and, once the user confirms, keeps its colour and custom colours.
    std::optional<ColorChoice> chooseColor(ColorChooser& chooser);

    Dialogs& dialogs_;
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<WindowPreview> preview_;
    std::unique_ptr<WindowStatusBar> statusBarNotes_;
    std::unique_ptr<PreviewPane> previewPane_;
    std::unique_ptr<TileListPanel> tiles_;
    std::unique_ptr<TileEditorPanel> editor_;
    std::unique_ptr<GeneralSettingsPanel> general_;
    std::unique_ptr<TileClipboardController> clipboard_;
    ViewController* view_ = nullptr;
    std::unique_ptr<ImageExportController> export_;
    std::unique_ptr<ProjectFilesController> files_;
    std::unique_ptr<TileCommandsController> tileCommands_;
    WindowCommands* commands_ = nullptr;
    QWidget* controlsArea_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    PreviewPicking* picking_ = nullptr;
    SettingsRenderTrigger* settingsRender_ = nullptr;
    std::string lastReportedError_;
};

} // namespace pelvoran
