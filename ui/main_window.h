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
#include "ui/tile_editor_panel.h"
#include "ui/tile_clipboard_controller.h"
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
class DocumentNotices;
class RecentFiles;
class RecoveryController;
class SettingsRenderTrigger;
class PreviewArea;
class PreviewPicking;
class ViewController;
class WindowCommands;
class WindowStatusBar;
struct RecoveryRecord;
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

    // Opens the project file as the open command does once a file is chosen (the program's
    // one argument). Errors are reported like every command's.
    void openProjectFile(const QString& path);
    // The same for a path as the bytes the system gave (the program's argument).
    void openProjectFile(const std::string& path);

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
    QMenu* recentFilesMenu() const { return recentFilesMenu_; }
    // The item of a command, or its key's action.
    QAction* command(CommandId id) const;

    // The choosers and what each keeps between openings.
    ColorChooser fillColorChooser, textColorChooser, frameColorChooser, backgroundColorChooser;
    FileChooser projectSaveChooser, projectOpenChooser;

    // The commands (main_window_commands.cpp, main_window_files.cpp).
    void addTile();
    void insertTile();  // before the selected row
    void deleteTile();  // the selected row
    void newDocument();
    void chooseFillColor();
    void chooseTextColor();
    void chooseFrameColor();
    void chooseBackgroundColor();
    void chooseFont();
    void refresh();  // renders the strip and repaints the preview
    // Renders and repaints when the preview shows other settings, anti-aliasing or font than
    // the controls hold (main_window_settings.cpp).
    void showCurrentSettings();
    void openProject();
    void saveProject();         // through the chooser
    void saveProjectInPlace();  // to the current file; through the chooser when there is none
    // The project file the document belongs to (bytes): opened, dropped, chosen from the recent
    // files or last saved; empty after New and when none is.
    const std::string& currentFile() const { return currentFile_; }
    void chooseNoAntialias();
    void chooseAntialias2x2();
    void chooseAntialias4x4();
    void paintPreview();
    // True when the window may close: asks when there is unsaved data.
    bool mayClose();

    // Editing beyond the tile operations (main_window_editing.cpp).
    EditHistory& history() { return *history_; }
    void undo();
    void redo();
    void loadSelectedTile();      // 選択した文字を編集に取り込む
    void replaceSelectedTile();   // 選択した文字を置き換え(&P)
    void moveSelectedTile(int step);
    void moveSelectedTileUp();    // 上へ移動
    void moveSelectedTileDown();  // 下へ移動
    void moveTile(int from, int to, const QString& commandName);
    void copyImage();             // 画像をコピー(&C)
    // The commands over several tiles: the tile clipboard and phrases.
    TileClipboardController& tileClipboard() { return *clipboard_; }
    // The preview's zoom.
    ViewController& view() { return *view_; }
    // 画像保存(&S).
    ImageExportController& imageExport() { return *export_; }
    // The tile under a click on the preview (main_window_tiles.cpp).
    void pickTile(int row, Qt::KeyboardModifiers modifiers);
    WindowStatusBar& statusLine();
    PreviewPicking& picking();
    // Files dropped on the window, and the recent files (main_window_recent.cpp).
    void openDroppedFiles(const QList<QUrl>& urls);
    void openRecentFile(const QString& path);
    RecentFiles& recentFiles() { return *recentFiles_; }

    // Unsaved edits kept against a crash, once given a folder (the program gives the user's).
    RecoveryController& recovery() { return *recovery_; }

    // The pending style as the editing controls hold it; nothing when the text box holds a
    // character that CP932 cannot represent.
    std::optional<CurrentStyle> currentStyle() const;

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
    // For the controllers that follow the document (main_window_recovery.cpp): what a save
    // would store, and a recovered document put in place, unsaved.
    RecoveryRecord snapshot() const;
    void showRecoveredDocument(const RecoveryRecord& record);
    void buildControls(QWidget* client);
    void buildMenu();
    void setTabOrder();
    // The choosers as they start (main_window_choosers.cpp).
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
    // The style of the tile that Add, Insert and Replace store, with the settings taken from
    // the boxes and the text box emptied; nothing (after telling the user) when the text box
    // holds text that the project file cannot store.
    std::optional<CurrentStyle> takeStyleForNewTile();
    // The same for Insert and Replace, with the row they act on; nothing when it is -1.
    struct RowAndStyle {
        int row;
        CurrentStyle style;
    };
    std::optional<RowAndStyle> takeStyleForRow(int row);
    void chooseStyleColor(ColorChooser& chooser);
    // After Add and Insert: the focus in the text box, its text selected.
    void returnToTextBox();

    // A tile's style, its text aside, into the editing controls.
    void showTileStyleInControls(const CurrentStyle& style);
    void setUpStatusBar();
    void updateStatusBar();
    void setUpPicking();
    // A settings box renders when its edit ends and when typing pauses; a number box that is
    // no integer or draws nothing is marked.
    void setUpSettingsRendering();
    void buildRecentFilesMenu();
    void fillRecentFilesMenu();
    void setUpEditing();
    // The controls' signals while the window is taken down (a text box losing the focus)
    // start no command and record no step.
    void tearDownEditing();
    // Every command's enabled state and the undo and redo items' step names.
    void updateEditActions();
    // A double-clicked row into the editing controls; a row dragged within the list.
    void loadTileAt(const QModelIndex& index);
    void dragTile(int from, int to);
    void dragTiles(const std::vector<int>& rows, int target);
    EditState editState() const;
    // The text and height boxes, then the boxes of the general settings.
    std::vector<QLineEdit*> textBoxes() const;
    // The boxes of the general settings, in the order of kGeneralSettings.
    const std::array<QLineEdit*, kGeneralSettingCount>& settingsBoxes() const { return general_->boxes(); }
    void restoreEditState(const EditState& state, const TileChange& change, StepDirection direction, Replay replay);
    // Runs a command that changes the document as one undoable step named `name`; a command
    // that fails or changes nothing the project file holds leaves no step.
    void runRecorded(const QString& name, Replay replay, const std::function<void()>& command);
    // The unsaved-data question of New and Open (confirmDiscard) and of closing (mayClose):
    // true when nothing is unsaved (a settings box edited a moment ago counts) or the user
    // answers yes to `question`.
    bool askBeforeLosingData(const QString& question);
    bool confirmDiscard();
    // Shows `shown` (the chooser as it opens) and, once the user confirms, remembers the path
    // and the type entry in `chooser`; a cancelled chooser changes neither.
    enum class FileUse { Open, Save };
    std::optional<FileChoice> chooseFile(FileChooser& chooser, FileUse use, const FileChooser& shown);
    std::optional<FileChoice> chooseFile(FileChooser& chooser, FileUse use) { return chooseFile(chooser, use, chooser); }
    // The same for a colour chooser: its colour and custom colours.
    std::optional<ColorChoice> chooseColor(ColorChooser& chooser);
    void openAfterQuestion(const QString& path);
    // UTF-8 when the file looks written so and the user says to read it so.
    ProjectTextEncoding askProjectEncoding(const std::string& path);
    // The saves; true when the file was written.
    bool saveInPlaceOrChoose();
    bool saveThroughChooser();
    void writeProjectTo(const std::string& path);
    void setCurrentFile(std::string path);
    void updateCaption();

    Dialogs& dialogs_;
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<WindowPreview> preview_;
    std::unique_ptr<WindowStatusBar> statusBarNotes_;
    std::unique_ptr<PreviewPane> previewPane_;
    std::unique_ptr<TileListPanel> tiles_;
    std::unique_ptr<TileEditorPanel> editor_;
    std::unique_ptr<GeneralSettingsPanel> general_;
    std::unique_ptr<TileClipboardController> clipboard_;
    ViewController* view_ = nullptr;
    std::unique_ptr<ImageExportController> export_;
    std::unique_ptr<DocumentNotices> notices_;
    std::unique_ptr<RecoveryController> recovery_;
    WindowCommands* commands_ = nullptr;
    QWidget* controlsArea_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    QMenu* recentFilesMenu_ = nullptr;
    PreviewPicking* picking_ = nullptr;
    SettingsRenderTrigger* settingsRender_ = nullptr;
    std::string lastReportedError_;
    // The project file last opened or saved (bytes), where the export chooser starts.
    std::string projectPath_;
    std::string currentFile_;
};

} // namespace pelvoran
