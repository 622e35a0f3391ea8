// The project files: open and save, the recent files, drops, the questions and the caption.
// Opening without the chooser (a dropped file, a recent file) takes the open command's steps
// after its chooser: the question, then the reset, the validation and the load.
#include "ui/project_files_controller.h"

#include "commands/open_project.h"
#include "commands/workspace.h"
#include "document/messages.h"
#include "files/project_file.h"
#include "ui/edit_history.h"
#include "ui/file_choosers.h"
#include "ui/file_drop.h"
#include "ui/recent_files.h"
#include "ui/tile_editor_panel.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_panel.h"
#include "ui/window_caption.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>
#include <QUrl>
#include <QWidget>

namespace pelvoran {
namespace {

const QList<FileFilter> kProjectFilters = {
    {QStringLiteral("Pelvoranデータ (*.pvd)"), QStringLiteral("*.pvd")},
    {QStringLiteral("全てのファイル"), QStringLiteral("*.*")},
};

} // namespace

ProjectFilesController::ProjectFilesController(WindowContext context, QWidget& window, QMenu& fileMenu,
                                               QAction* exitSeparator, const std::vector<QWidget*>& dropTargets)
    : projectSaveChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1},
      projectOpenChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1}, c_(std::move(context)), window_(window),
      recentFiles_(std::make_unique<RecentFiles>())
{
    recentFilesMenu_ = new QMenu(QStringLiteral("最近使ったファイル"), &fileMenu);
    fileMenu.insertMenu(exitSeparator, recentFilesMenu_);
    fileMenu.insertSeparator(recentFilesMenu_->menuAction());
    // Another window may have changed the list since.
    connect(&fileMenu, &QMenu::aboutToShow, this, &ProjectFilesController::fillRecentFilesMenu);
    fillRecentFilesMenu();

    auto* drops = new FileDropCatcher([this](const QList<QUrl>& urls) { openDroppedFiles(urls); }, this);
    for (QWidget* target : dropTargets)
        drops->watch(target);
    // The caption's modified mark is Modified, which is "the history is not at its clean point".
    connect(&c_.history.stack(), &QUndoStack::cleanChanged, this, &ProjectFilesController::updateCaption);
}

ProjectFilesController::~ProjectFilesController() = default;

void ProjectFilesController::newDocument()
{
    c_.history.recordBoxEdits();
    const EditState before = c_.editState();
    bool finished = false;
    bool confirmed = false;
    c_.runCommand([this, &finished, &confirmed] {
        if (!confirmDiscard())
            return;
        confirmed = true;
        // The render and repaint of New still use the old settings; the boxes are reset after.
        c_.takeSettingsFromControls();
        c_.tiles.model().aboutToClear();
        try {
            c_.workspace.resetAsNew(c_.preview);
        } catch (...) {
            c_.showSettingsInControls();
            throw;
        }
        c_.showSettingsInControls();
        // The new document has no project file: the export chooser no longer starts beside one.
        projectPath_.clear();
        setCurrentFile({});
        finished = true;
    });
    // New starts a fresh history. One that failed part-way has lost the tiles: that stays
    // one undoable step, so Modified is set and closing still asks.
    if (finished)
        c_.history.startFresh();
    else
        c_.history.record(command_name::newDocument, Replay::RenderAndRepaint, before);
    c_.commandsChanged();
    // The next thing to do in a new document is typing its first tile.
    if (confirmed)
        c_.editor.textBox()->setFocus();
    if (finished)
        Q_EMIT documentSettled();
}

ProjectFilesController::Snapshot ProjectFilesController::snapshot()
{
    c_.takeSettingsFromControls();
    return {c_.workspace.document, c_.workspace.settings, currentFile_};
}

void ProjectFilesController::showRecoveredDocument(const Snapshot& snapshot, const QString& stepName)
{
    c_.runRecorded(stepName, Replay::RenderAndRepaint, [this, &snapshot] {
        c_.tiles.model().aboutToClear();
        c_.workspace.document = snapshot.document;
        c_.workspace.settings = snapshot.settings;
        c_.showSettingsInControls();
        c_.tiles.model().documentReplaced();
        c_.takeSettingsFromControls();
        c_.workspace.showEdit(c_.preview);
    });
    projectPath_ = snapshot.file;
    setCurrentFile(snapshot.file);
}

void ProjectFilesController::openProject()
{
    c_.runCommand([this] {
        if (!confirmDiscard())
            return;
        const std::optional<FileChoice> choice = chooseFile(projectOpenChooser, false);
        // Modified is cleared only once a file is chosen (by the load's fresh history): a
        // cancelled chooser keeps the unsaved tiles and the question on closing.
        if (!choice)
            return;
        openProjectFile(choice->path);
    });
}

void ProjectFilesController::openProjectFile(const QString& path) { openProjectFile(pathBytes(path)); }

ProjectTextEncoding ProjectFilesController::askProjectEncoding(const std::string& path)
{
    // A file another tool wrote as UTF-8 would open as mojibake, and a save would keep it so;
    // yes, the default, keeps the file's own encoding.
    if (const auto question = utf8ReadingQuestion(path); question && !c_.dialogs.askYesNo(QString::fromUtf8(*question)))
        return ProjectTextEncoding::Utf8;
    return ProjectTextEncoding::Cp932;
}

void ProjectFilesController::openProjectFile(const std::string& path, OpenAs as)
{
    const bool projectFile = as == OpenAs::ProjectFile;
    const ProjectTextEncoding encoding = askProjectEncoding(path);
    c_.history.recordBoxEdits();
    const bool wasModified = c_.workspace.modified;
    const EditState before = c_.editState();
    bool finished = false;
    bool valid = true;
    // The document no longer belongs to the previous file, and only to this one once it loaded.
    setCurrentFile({});
    c_.runCommand([this, &path, &finished, &valid, encoding, projectFile] {
        c_.takeSettingsFromControls();
        c_.tiles.model().aboutToClear();
        c_.forgetReportedError();
        OpenProjectSteps steps{
            [this, &valid] {
                valid = false;
                c_.dialogs.showMessage(QString::fromUtf8(messages::kInvalidProjectFile));
            },
            [this] { c_.editor.textBox()->clear(); },
        };
        steps.encoding = encoding;
        // Whatever the load reached, the boxes and the list show the document it left.
        try {
            pelvoran::openProject(c_.workspace, path, c_.preview, steps);
        } catch (...) {
            c_.showSettingsInControls();
            c_.tiles.model().documentReplaced();
            throw;
        }
        c_.showSettingsInControls();
        c_.tiles.model().documentReplaced();
        // A copy is never written over, nor is an export checked against it.
        projectPath_ = projectFile ? path : std::string();
        finished = true;
    });
    // A load starts a fresh history. One that failed part-way after unsaved changes keeps them
    // as one undoable step: Modified stays set, and undo brings the document back.
    if (!finished && wasModified) {
        c_.history.record(projectFile ? command_name::open : command_name::newFromTemplate, Replay::RenderAndRepaint, before);
    } else {
        c_.history.startFresh();
        if (finished && valid && projectFile) {
            setCurrentFile(path);
            recentFiles_->add(pathOfBytes(path));
            fillRecentFilesMenu();
        }
    }
    // Whatever the load left, the next thing to do is typing a tile.
    c_.editor.textBox()->setFocus();
    c_.commandsChanged();
    updateCaption();
}

void ProjectFilesController::openUntitledCopy(const std::string& path)
{
    c_.runCommand([this, &path] {
        if (confirmDiscard())
            openProjectFile(path, OpenAs::UntitledCopy);
    });
}

void ProjectFilesController::saveProject() { saveThroughChooser(); }

void ProjectFilesController::saveProjectInPlace() { saveInPlaceOrChoose(); }

bool ProjectFilesController::saveInPlaceOrChoose()
{
    if (currentFile_.empty())
        return saveThroughChooser();
    bool saved = false;
    c_.runCommand([this, &saved] {
        writeProjectTo(currentFile_);
        saved = true;
    });
    return saved;
}

bool ProjectFilesController::saveThroughChooser()
{
    bool saved = false;
    c_.runCommand([this, &saved] {
        const std::optional<FileChoice> choice = chooseFile(projectSaveChooser, true);
        if (!choice)
            return;
        writeProjectTo(pathBytes(choice->path));
        saved = true;
    });
    return saved;
}

void ProjectFilesController::writeProjectTo(const std::string& path)
{
    c_.history.recordBoxEdits();
    c_.takeSettingsForSave();
    pelvoran::saveProject(c_.workspace.document, c_.workspace.settings, path);
    projectPath_ = path;
    setCurrentFile(path);
    c_.history.markSaved();
    recentFiles_->add(pathOfBytes(path));
    fillRecentFilesMenu();
    Q_EMIT documentSettled();
}

void ProjectFilesController::setCurrentFile(std::string path)
{
    currentFile_ = std::move(path);
    updateCaption();
}

void ProjectFilesController::updateCaption()
{
    const bool unsaved = !c_.history.stack().isClean();
    // An untitled document is named, and so has a place for the mark, once it holds something.
    const bool named = !currentFile_.empty() || unsaved || c_.workspace.document.tileCount() > 0;
    window_.setWindowTitle(windowCaption(currentFile_, named));
    window_.setWindowModified(named && unsaved);
}

std::optional<FileChoice> ProjectFilesController::chooseFile(FileChooser& chooser, bool save)
{
    std::optional<FileChoice> choice;
    if (save) {
        // Saved again under another name, a document starts at its own file: in its folder,
        // with its name to change. A name the chooser cannot show byte for byte would name
        // another file: then it starts where the last save went.
        FileChooser start = chooser;
        const QString current = pathOfBytes(currentFile_);
        if (!currentFile_.empty() && pathBytes(current) == currentFile_)
            start.lastPath = current;
        choice = c_.dialogs.chooseSaveFile(start);
    } else {
        choice = c_.dialogs.chooseOpenFile(chooser);
    }
    if (choice)
        chooser.keep(*choice);
    return choice;
}

bool ProjectFilesController::askBeforeLosingData(const QString& question)
{
    // A settings box edited a moment ago is unsaved data too.
    c_.history.recordBoxEdits();
    if (!c_.workspace.modified)
        return true;
    switch (c_.dialogs.askYesNoOrSave(question)) {
    case UnsavedAnswer::Yes: return true;
    // Saved, the command goes on; a cancelled or failed save cancels it.
    case UnsavedAnswer::Save: return saveInPlaceOrChoose();
    case UnsavedAnswer::No: break;
    }
    return false;
}

bool ProjectFilesController::confirmDiscard()
{
    return askBeforeLosingData(QString::fromUtf8(messages::kDiscardUnsavedData));
}

bool ProjectFilesController::mayClose()
{
    return askBeforeLosingData(QString::fromUtf8(messages::kQuitWithUnsavedData));
}

void ProjectFilesController::closedCleanly() { Q_EMIT documentSettled(); }

void ProjectFilesController::fillRecentFilesMenu()
{
    recentFilesMenu_->clear();
    const QStringList paths = recentFiles_->paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QString shown = path;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        recentFilesMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this,
                                    [this, path] { openRecentFile(path); });
    }
    recentFilesMenu_->setEnabled(!paths.isEmpty());
}

void ProjectFilesController::openRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        c_.dialogs.showMessage(QString::fromStdString(messages::recentFileMissing(path.toStdString())));
        recentFiles_->remove(path);
        fillRecentFilesMenu();
        return;
    }
    openAfterQuestion(path);
}

void ProjectFilesController::openDroppedFiles(const QList<QUrl>& urls)
{
    // A drop of text, or of addresses that are no files, names nothing to open.
    if (urls.isEmpty()) {
        c_.dialogs.showMessage(QString::fromUtf8(messages::kDropWithoutFile));
        return;
    }
    if (urls.size() != 1) {
        c_.dialogs.showMessage(QString::fromUtf8(messages::kOneDroppedFileAtATime));
        return;
    }
    const QUrl& url = urls.constFirst();
    const QFileInfo file(url.toLocalFile());
    if (!url.isLocalFile() || !file.isFile() || file.suffix().compare(QStringLiteral("pvd"), Qt::CaseInsensitive) != 0) {
        const QString name = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
        c_.dialogs.showMessage(QString::fromStdString(messages::droppedFileNotProject(name.toStdString())));
        return;
    }
    openAfterQuestion(file.absoluteFilePath());
}

void ProjectFilesController::openAfterQuestion(const QString& path)
{
    c_.runCommand([this, &path] {
        if (!confirmDiscard())
            return;
        openProjectFile(path);
    });
}

} // namespace pelvoran
