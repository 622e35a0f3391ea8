// The main window: the preview, the tile list, the settings of the next tile, the tile
// operations and the general settings, the menu, and the commands they start. The controls
// are named as the system names them; the tests drive them directly.
#pragma once

#include "commands/workspace.h"
#include "document/current_style.h"
#include "ui/dialogs.h"
#include "ui/undo_commands.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSessionManager;
class QUrl;

namespace pelvoran {

class BevelPanel;
class EditHistory;
class RecentFiles;
class PreviewArea;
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

    // The controls.
    BevelPanel* Panel1 = nullptr;
    PreviewArea* PaintBox1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr;
    ShapeWidget *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr,
                *Shape6 = nullptr;
    TileListView* ListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;

    // The menu.
    QMenu* File1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *Save2 = nullptr, *N1 = nullptr, *Exit1 = nullptr;
    QMenu* G1 = nullptr;
    QMenu* N2 = nullptr;
    QAction *N3 = nullptr, *N4px1 = nullptr, *N16px1 = nullptr;
    QActionGroup* antialiasGroup = nullptr;
    // The edit menu, between the file and the image settings menus, and the recent files.
    QMenu* editMenu = nullptr;
    QAction *undoAct = nullptr, *redoAct = nullptr, *loadTileAct = nullptr, *replaceTileAct = nullptr,
            *moveUpAct = nullptr, *moveDownAct = nullptr, *copyImageAct = nullptr;
    QMenu* recentFilesMenu = nullptr;

    // The choosers and what each keeps between openings.
    ColorChooser ColorDialog1, ColorDialog2, ColorDialog3, ColorDialog4;
    FileChooser SaveDialog1, OpenDialog1, SaveDialog2;

    // The commands.
    void Button1Click();  // Add
    void Button7Click();  // Insert
    void Button6Click();  // Delete
    void New1Click();
    void Button2Click();  // fill colour
    void Button3Click();  // text colour
    void Button8Click();  // frame colour
    void Button9Click();  // background colour
    void Button4Click();  // font
    void Button5Click();  // refresh
    void Open1Click();
    void Save1Click();
    void Save2Click();
    void Exit1Click();
    void N3Click();
    void N4px1Click();
    void N16px1Click();
    void PaintBox1Paint();
    // True when the window may close: asks when there are unsaved tiles.
    bool FormCloseQuery();

    // Editing beyond the tile operations (main_window_editing.cpp).
    EditHistory& history() { return *history_; }
    void undoClick();
    void redoClick();
    void loadSelectedTile();      // 選択した文字を編集に取り込む
    void replaceSelectedTile();   // 選択した文字を置き換え(&P)
    void moveSelectedTile(int step);
    void moveTile(int from, int to, const QString& commandName);
    void copyImage();             // 画像をコピー(&C)
    // Files dropped on the window, and the recent files (main_window_recent.cpp).
    void openDroppedFiles(const QList<QUrl>& urls);
    void openRecentFile(const QString& path);
    RecentFiles& recentFiles() { return *recentFiles_; }

    // The pending style as the editing controls hold it; nothing when the text box holds a
    // character that CP932 cannot represent.
    std::optional<CurrentStyle> currentStyle() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(QWidget* client);
    void buildMenu();
    void setTabOrder();
    void FormCreate();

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
    // Edit1's text and fill colours, Shape1's frame and fill colours.
    void showStyleColors();
    void commitDataRequested(QSessionManager& manager);
    // False (after telling the user) when Edit1 holds text CP932 cannot represent.
    std::optional<CurrentStyle> styleForNewTile();
    void chooseStyleColor(ColorChooser& chooser);

    void buildEditMenu();
    void buildRecentFilesMenu();
    void fillRecentFilesMenu();
    void setUpEditing();
    // The controls' signals while the window is taken down (a text box losing the focus)
    // start no command and record no step.
    void tearDownEditing();
    void updateEditActions();
    EditState editState() const;
    void restoreEditState(const EditState& state, Replay replay);
    // Runs a command that changes the document as one undoable step named `name`; a command
    // that fails or changes nothing the project file holds leaves no step.
    void runRecorded(const QString& name, Replay replay, const std::function<void()>& command);
    // The unsaved-data question of New and Open; true when the command may go on.
    bool confirmDiscard();
    void openAfterQuestion(const QString& path);

    Dialogs& dialogs_;
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<TileListModel> tileListModel_;
    std::unique_ptr<WindowPreview> preview_;
    std::string lastReportedError_;
    // The project file last opened or saved (bytes), where the export chooser starts.
    std::string projectPath_;
};

} // namespace pelvoran
