// The project files: New, Open, Save, Save As, the recent files of the file menu, a file
// dropped on the window, the questions before unsaved data is lost and before a file that
// looks written as UTF-8 is read, and the window's caption. Owns the project choosers, the
// recent files and their menu, the current file and the folder the export chooser starts in.
// It changes the document and its settings boxes (through the window's context), the project
// file, the recent files list and the caption, and nothing else of the window.
#pragma once

#include "document/tile_document.h"
#include "files/project_text_encoding.h"
#include "ui/dialogs.h"
#include "ui/window_context.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QUrl;
class QWidget;

namespace pelvoran {

class RecentFiles;

class ProjectFilesController final : public QObject {
    Q_OBJECT
public:
    // `window` shows the caption and takes drops, as do `dropTargets`; the recent files menu
    // goes into `fileMenu` before `exitSeparator`.
    ProjectFilesController(WindowContext context, QWidget& window, QMenu& fileMenu, QAction* exitSeparator,
                           const std::vector<QWidget*>& dropTargets);
    ~ProjectFilesController() override;

    void newDocument();
    void openProject();
    // Opens the project file as the open command does once a file is chosen (the program's
    // one argument). Errors are reported like every command's.
    void openProjectFile(const QString& path);
    // The same for a path as the bytes the system gave (the program's argument). As an untitled
    // copy (a template) it becomes no current or recent file, so a save asks for a name.
    enum class OpenAs { ProjectFile, UntitledCopy };
    void openProjectFile(const std::string& path, OpenAs as = OpenAs::ProjectFile);
    // A project file (a template) as a new, untitled document, after the unsaved-data question.
    void openUntitledCopy(const std::string& path);
    void saveProject();         // through the chooser
    void saveProjectInPlace();  // to the current file; through the chooser when there is none
    // True when the window may close: asks when there is unsaved data.
    bool mayClose();
    // The window closes with nothing lost: announced as documentSettled.
    void closedCleanly();
    // Files dropped on the window, and the recent files.
    void openDroppedFiles(const QList<QUrl>& urls);
    void openRecentFile(const QString& path);

    // The project file the document belongs to (bytes): opened, dropped, chosen from the recent
    // files or last saved; empty after New and when none is.
    const std::string& currentFile() const { return currentFile_; }
    // The project file last opened or saved (bytes), where the export chooser starts.
    const std::string& projectPath() const { return projectPath_; }
    RecentFiles& recentFiles() { return *recentFiles_; }
    QMenu* recentFilesMenu() const { return recentFilesMenu_; }
    // The choosers and what each keeps between openings.
    FileChooser projectSaveChooser, projectOpenChooser;

    // What a recovery keeps of the window: the document, its settings as the boxes hold them,
    // and the project file it belongs to (bytes; empty for none).
    struct Snapshot {
        TileDocument document;
        DocumentSettings settings;
        std::string file;
    };
    Snapshot snapshot();
    // Shows a recovered document as one undoable step named `stepName`: the list, the boxes
    // and the preview show it, it belongs to its file, and it is unsaved until saved.
    void showRecoveredDocument(const Snapshot& snapshot, const QString& stepName);

Q_SIGNALS:
    // Nothing is unsaved that anyone should keep: the project file was written, New finished,
    // or the window closes with nothing lost.
    void documentSettled();

private:
    // The unsaved-data question of New and Open (confirmDiscard) and of closing (mayClose):
    // true when nothing is unsaved (a settings box edited a moment ago counts) or the user
    // answers yes to `question`.
    bool askBeforeLosingData(const QString& question);
    bool confirmDiscard();
    void openAfterQuestion(const QString& path);
    // UTF-8 when the file looks written so and the user says to read it so.
    ProjectTextEncoding askProjectEncoding(const std::string& path);
    // Shows the chooser and, once the user confirms, remembers the path and the type entry in
    // it; a cancelled chooser changes neither.
    std::optional<FileChoice> chooseFile(FileChooser& chooser, bool save);
    // The saves; true when the file was written.
    bool saveInPlaceOrChoose();
    bool saveThroughChooser();
    void writeProjectTo(const std::string& path);
    void setCurrentFile(std::string path);
    void updateCaption();
    void fillRecentFilesMenu();

    WindowContext c_;
    QWidget& window_;
    std::unique_ptr<RecentFiles> recentFiles_;
    QMenu* recentFilesMenu_ = nullptr;
    std::string projectPath_;
    std::string currentFile_;
};

} // namespace pelvoran
