// The file commands: open and save the project file, export the image.
#include "ui/main_window.h"

#include "files/output_target.h"

#include "commands/open_project.h"
#include "document/messages.h"
#include "files/output_target.h"
#include "files/project_file.h"
#include "files/project_text_encoding.h"
#include "ui/edit_history.h"
#include "ui/file_choosers.h"
#include "ui/recent_files.h"
#include "ui/tile_list_model.h"
#include "ui/window_caption.h"
#include "ui/window_preview.h"

#include <QLineEdit>

namespace pelvoran {

void MainWindow::openProject()
{
    runCommand([this] {
        if (!confirmDiscard())
            return;
        const std::optional<FileChoice> choice = chooseFile(projectOpenChooser, FileUse::Open);
        // Modified is cleared only once a file is chosen (by the load's fresh history): a
        // cancelled chooser keeps the unsaved tiles and the question on closing.
        if (!choice)
            return;
        openProjectFile(choice->path);
    });
}

void MainWindow::openProjectFile(const QString& path) { openProjectFile(pathBytes(path)); }

ProjectTextEncoding MainWindow::askProjectEncoding(const std::string& path)
{
    // A file another tool wrote as UTF-8 would open as mojibake, and a save would keep it so.
    if (projectFileLooksUtf8(path) && dialogs_.askYesNo(QString::fromUtf8(messages::kReadAsUtf8Question)))
        return ProjectTextEncoding::Utf8;
    return ProjectTextEncoding::Cp932;
}

void MainWindow::openProjectFile(const std::string& path)
{
    const ProjectTextEncoding encoding = askProjectEncoding(path);
    history_->recordBoxEdits();
    const bool wasModified = workspace.modified;
    const EditState before = editState();
    bool finished = false;
    bool valid = true;
    // The document no longer belongs to the previous file, and only to this one once it loaded.
    setCurrentFile({});
    runCommand([this, &path, &finished, &valid, encoding] {
        takeSettingsFromControls();
        tiles_->model().aboutToClear();
        lastReportedError_.clear();
        OpenProjectSteps steps{
            [this, &valid] {
                valid = false;
                dialogs_.showMessage(QString::fromUtf8(messages::kInvalidProjectFile));
            },
            [this] { editor_->textBox()->clear(); },
        };
        steps.encoding = encoding;
        // Whatever the load reached, the boxes and the list show the document it left.
        try {
            pelvoran::openProject(workspace, path, *preview_, steps);
        } catch (...) {
            showSettingsInControls();
            tiles_->model().documentReplaced();
            throw;
        }
        showSettingsInControls();
        tiles_->model().documentReplaced();
        projectPath_ = path;
        finished = true;
    });
    // A load starts a fresh history. One that failed part-way after unsaved changes keeps them
    // as one undoable step: Modified stays set, and undo brings the document back.
    if (!finished && wasModified) {
        history_->record(command_name::open, Replay::RenderAndRepaint, before);
    } else {
        history_->startFresh();
        if (finished && valid) {
            setCurrentFile(path);
            recentFiles_->add(pathOfBytes(path));
            fillRecentFilesMenu();
        }
    }
    // Whatever the load left, the next thing to do is typing a tile.
    editor_->textBox()->setFocus();
    updateEditActions();
    updateCaption();
}

void MainWindow::saveProject() { saveThroughChooser(); }

void MainWindow::saveProjectInPlace() { saveInPlaceOrChoose(); }

bool MainWindow::saveInPlaceOrChoose()
{
    if (currentFile_.empty())
        return saveThroughChooser();
    bool saved = false;
    runCommand([this, &saved] {
        writeProjectTo(currentFile_);
        saved = true;
    });
    return saved;
}

bool MainWindow::saveThroughChooser()
{
    bool saved = false;
    runCommand([this, &saved] {
        const std::optional<FileChoice> choice = chooseFile(projectSaveChooser, FileUse::Save);
        if (!choice)
            return;
        writeProjectTo(pathBytes(choice->path));
        saved = true;
    });
    return saved;
}

void MainWindow::writeProjectTo(const std::string& path)
{
    history_->recordBoxEdits();
    takeSettingsFromControls(SettingsUse::Save);
    pelvoran::saveProject(workspace.document, workspace.settings, path);
    projectPath_ = path;
    setCurrentFile(path);
    history_->markSaved();
    recentFiles_->add(pathOfBytes(path));
    fillRecentFilesMenu();
}

void MainWindow::setCurrentFile(std::string path)
{
    currentFile_ = std::move(path);
    updateCaption();
}

void MainWindow::updateCaption()
{
    const bool unsaved = history_ && !history_->stack().isClean();
    // An untitled document is named, and so has a place for the mark, once it holds something.
    const bool named = !currentFile_.empty() || unsaved || workspace.document.tileCount() > 0;
    setWindowTitle(windowCaption(currentFile_, named));
    setWindowModified(named && unsaved);
}

} // namespace pelvoran
