// The main window: the preview, the tile list, the settings of the next tile, the tile
// operations and the general settings, the menu, and the commands they start. The controls
// are named by their role; the tests drive them directly.
#pragma once

#include "commands/workspace.h"
#include "files/project_text_encoding.h"
#include "document/current_style.h"
#include "ui/dialogs.h"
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
class RecentFiles;
class SettingsRenderTrigger;
class PreviewArea;
class PreviewPicking;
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
    QWidget* controlsArea = nullptr;
    // The controls, by area; control_names.cpp gives each the document's name as its object
    // name, and window_layout.h its place.
    BevelPanel* previewPanel = nullptr;
    PreviewArea* previewArea = nullptr;
    // 文字一覧
    QLabel* tileListHeading = nullptr;
    ShapeWidget* tileListRule = nullptr;
    TileListView* tileList = nullptr;
    // 文字設定: the style of the next tile.
    QLabel* styleHeading = nullptr;
    ShapeWidget* styleRule = nullptr;
    QLabel *textLabel = nullptr, *heightLabel = nullptr, *colorLabel = nullptr, *shapeLabel = nullptr,
           *frameColorLabel = nullptr, *vAlignLabel = nullptr;
    QLineEdit *textBox = nullptr, *heightBox = nullptr;
    QPushButton *fillColorButton = nullptr, *textColorButton = nullptr, *frameColorButton = nullptr;
    QComboBox* shapeBox = nullptr;
    QCheckBox* invertBox = nullptr;
    // The sample square: the frame colour around the fill colour.
    ShapeWidget* styleSample = nullptr;
    QRadioButton *topButton = nullptr, *middleButton = nullptr, *bottomButton = nullptr;
    // 文字操作
    QLabel* operationsHeading = nullptr;
    ShapeWidget* operationsRule = nullptr;
    QPushButton *addButton = nullptr, *insertButton = nullptr, *deleteButton = nullptr;
    // 全般設定
    QLabel* generalHeading = nullptr;
    ShapeWidget* generalRule = nullptr;
    QLabel *marginLabel = nullptr, *frameWidthLabel = nullptr, *cornerPercentLabel = nullptr,
           *cornerPercentUnit = nullptr, *scalePercentLabel = nullptr, *scalePercentUnit = nullptr;
    QLineEdit *marginBox = nullptr, *frameWidthBox = nullptr, *cornerPercentBox = nullptr,
              *scalePercentBox = nullptr;
    QPushButton *fontButton = nullptr, *refreshButton = nullptr, *backgroundColorButton = nullptr;
    // The busy indicator: the box, and on top of it the label, hidden while idle.
    ShapeWidget* busyIndicator = nullptr;
    QLabel* busyLabel = nullptr;

    // The menu.
    QMenu* fileMenu = nullptr;
    QAction *newAct = nullptr, *openAct = nullptr, *saveAct = nullptr, *exportAct = nullptr,
            *exitSeparator = nullptr, *exitAct = nullptr;
    // 上書き保存(&S): the current project file without a chooser (saveAct is the chooser).
    QAction* saveInPlaceAct = nullptr;
    QMenu* imageMenu = nullptr;
    QMenu* antialiasMenu = nullptr;
    QAction *noAntialiasAct = nullptr, *antialias2x2Act = nullptr, *antialias4x4Act = nullptr;
    QActionGroup* antialiasGroup = nullptr;
    // The edit menu, between the file and the image settings menus, and the recent files.
    QMenu* editMenu = nullptr;
    QAction *undoAct = nullptr, *redoAct = nullptr, *loadTileAct = nullptr, *replaceTileAct = nullptr,
            *moveUpAct = nullptr, *moveDownAct = nullptr, *copyImageAct = nullptr;
    // The edit menu's commands over several tiles (main_window_phrases.cpp).
    QAction *addPhraseAct = nullptr, *insertPhraseAct = nullptr, *copyStyleAct = nullptr, *pasteStyleAct = nullptr;
    // The edit menu's items for what the buttons start.
    QAction *addAct = nullptr, *insertAct = nullptr, *deleteAct = nullptr, *fillColorAct = nullptr,
            *textColorAct = nullptr, *frameColorAct = nullptr, *fontAct = nullptr, *backgroundColorAct = nullptr,
            *refreshAct = nullptr;
    QMenu* recentFilesMenu = nullptr;
    // The tile clipboard's items; their keys work in the tile list.
    QAction *cutTilesAct = nullptr, *copyTilesAct = nullptr, *pasteTilesAct = nullptr,
            *duplicateTilesAct = nullptr;
    // 表示(&V): the preview's zoom (main_window_view.cpp); 100 % is the only exact view.
    QMenu* viewMenu = nullptr;
    QAction *zoom100Act = nullptr, *zoom200Act = nullptr, *zoom300Act = nullptr, *zoomFitAct = nullptr;

    // The choosers and what each keeps between openings.
    ColorChooser fillColorChooser, textColorChooser, frameColorChooser, backgroundColorChooser;
    FileChooser projectSaveChooser, projectOpenChooser, exportChooser;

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
    void exportImage();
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
    // Several tiles at once (main_window_phrases.cpp).
    void addPhrase();             // 文字列を分けて追加
    void insertPhrase();          // 文字列を分けて挿入, before the selected row
    void copyStyle();             // 書式のコピー: the selected tile's style
    void pasteStyle();            // 書式の貼り付け: onto the selected tiles and the controls
    // Several tiles at once (main_window_tiles.cpp): the selected rows to the clipboard, the
    // clipboard's tiles before the current row (at the end when none is selected), the
    // selection again right after itself; and the tile under a click on the preview.
    void copyTiles();       // 文字をコピー
    void cutTiles();        // 文字を切り取り
    void pasteTiles();      // 文字を貼り付け
    void duplicateTiles();  // 文字を複製
    void pickTile(int row, Qt::KeyboardModifiers modifiers);
    WindowStatusBar& statusLine();
    PreviewPicking& picking();
    // Files dropped on the window, and the recent files (main_window_recent.cpp).
    void openDroppedFiles(const QList<QUrl>& urls);
    void openRecentFile(const QString& path);
    RecentFiles& recentFiles() { return *recentFiles_; }

    // What a recovery file keeps (main_window_recovery.cpp): the tiles, the settings as the
    // boxes hold them and the current file; and a recovered document put in place, unsaved.
    RecoveryRecord recoveryRecord() const;
    void showRecoveredDocument(const RecoveryRecord& record);

    // The pending style as the editing controls hold it; nothing when the text box holds a
    // character that CP932 cannot represent.
    std::optional<CurrentStyle> currentStyle() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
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
    // Menu items for the commands that only buttons start, and the list's keys
    // (main_window_keyboard.cpp).
    void buildCommandItems();
    void setUpListKeys();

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

    void buildEditMenu();
    void buildPhraseActions();
    void updatePhraseActions();
    // The rows that a command over several tiles acts on, in ascending order.
    std::vector<int> selectedTileRows() const;
    // The text box split into tile texts with the style of the next tile, the settings taken
    // from the boxes and the text box emptied; nothing when it holds no character, or (after
    // telling the user) one that CP932 cannot hold.
    struct PhraseAndStyle {
        std::vector<std::string> tileTexts;
        CurrentStyle style;
    };
    std::optional<PhraseAndStyle> takePhraseForNewTiles();
    // A tile's style, its text aside, into the editing controls.
    void showTileStyleInControls(const CurrentStyle& style);
    void buildTileClipboardActions();
    void updateTileClipboardActions();
    void setUpStatusBar();
    void updateStatusBar();
    void setUpPicking();
    // Inserts `tiles` before row `at` as one step named `name`, and selects them.
    void insertTilesAsStep(const QString& name, int at, const std::vector<TileEntries>& tiles);
    void buildViewMenu();
    // Ctrl+wheel over the preview: to the next zoom of the menu in (1) or out (-1).
    void stepZoom(int step);
    // A settings box renders when its edit ends and when typing pauses; a number box that is
    // no integer or draws nothing is marked.
    void setUpSettingsRendering();
    void buildRecentFilesMenu();
    void fillRecentFilesMenu();
    void setUpEditing();
    // The controls' signals while the window is taken down (a text box losing the focus)
    // start no command and record no step.
    void tearDownEditing();
    void updateEditActions();
    void updateCopyImageAction();
    // A double-clicked row into the editing controls; a row dragged within the list.
    void loadTileAt(const QModelIndex& index);
    void dragTile(int from, int to);
    void dragTiles(const std::vector<int>& rows, int target);
    EditState editState() const;
    // The boxes of the general settings, in the order of kGeneralSettings.
    std::array<QLineEdit*, kGeneralSettingCount> settingsBoxes() const
    {
        return {marginBox, frameWidthBox, cornerPercentBox, scalePercentBox};
    }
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
    std::unique_ptr<TileListModel> tileListModel_;
    std::unique_ptr<WindowPreview> preview_;
    std::unique_ptr<WindowStatusBar> statusBarNotes_;
    PreviewPicking* picking_ = nullptr;
    SettingsRenderTrigger* settingsRender_ = nullptr;
    std::string lastReportedError_;
    // What 書式のコピー took, for 書式の貼り付け.
    std::optional<CurrentStyle> copiedStyle_;
    // The project file last opened or saved (bytes), where the export chooser starts.
    std::string projectPath_;
    std::string currentFile_;
};

} // namespace pelvoran
