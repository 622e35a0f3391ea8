// The window's life: creation, making the controllers, the error boundary of the commands,
// painting the preview, and closing (also when the desktop session ends).
#include "ui/main_window.h"

#include "commands/error_boundary.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/recovery_controller.h"
#include "ui/tile_list_view.h"
#include "ui/window_accessible.h"
#include "ui/window_commands.h"
#include "ui/window_layout.h"
#include "ui/window_placement.h"
#include "ui/window_preview.h"
#include "ui/window_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QUndoStack>

namespace pelvoran {
MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Pelvoran (SecondEdition)"));
    // Below the designed size the controls scroll instead of being cut off.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    setCentralWidget(scroller);
    auto* client = new QWidget;
    controlsArea_ = client;
    installAccessibleInterfaces();
    buildControls(client);
    scroller->setWidget(client);
    buildMenu();
    nameControls();
    commands_->linkButtons(*client);
    nameControlsForReaders();
    setTabOrder();


    preview_ = std::make_unique<WindowPreview>(*client, *previewPane_->previewArea(), *previewPane_->busyIndicator(),
                                               *previewPane_->busyLabel(), workspace);
    previewPane_->previewArea()->setPaintHandler([this] {
        // A paint request cannot show a dialog: report once the paint is over.
        if (const std::optional<std::string> report = errorReportOf([this] { paintPreview(); }))
            QMetaObject::invokeMethod(this, [this, text = *report] { reportError(text); }, Qt::QueuedConnection);
    });

    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitDataRequested);

    setUpStatusBar();
    setUpPicking();
    const QSize designed = window_layout::clientSize;
    // The controls never shrink below their design; the window may, down to the smallest size.
    client->setMinimumSize(designed);
    setMinimumSize(window_placement::smallestSize);
    const QSize window(designed.width(),
                       designed.height() + menuBar()->sizeHint().height() + WindowStatusBar::kHeight);
    const QScreen* screen = this->screen();
    const QRect place = screen ? window_placement::openingGeometry(screen->availableGeometry(),
                                                                   screen->geometry().topLeft(), window)
                               : QRect(window_placement::designedPosition, window);
    resize(place.size());
    move(place.topLeft());
    window_placement::fitFrameWhenShown(*this, window);
    editor_->showStyleColors();
    workspace.settings.backgroundColor = general_->backgroundColorChooser.color;
    workspace.modified = false;
    setUpEditing();
    setUpControllers();
    nameMenusForReaders();
    editor_->textBox()->setFocus();
}

void MainWindow::setUpControllers()
{
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &MainWindow::documentChanged);
    // The controllers are made here, after the panels, each given what it may reach.
    const WindowContext context{
        workspace, dialogs_, *preview_, *tiles_, *editor_, *previewPane_, *general_, *statusBarNotes_, *history_,
        [this](const std::function<void()>& command) { runCommand(command); },
        [this](const QString& name, Replay replay, const std::function<void()>& command) {
            runRecorded(name, replay, command);
        },
        [this] { settings_->takeSettingsFromControls(); },
        [this](const CurrentStyle& style) { editor_->showTileStyle(style); },
        [this] { updateEditActions(); },
        [this] { settings_->takeSettingsFromControls(SettingsController::Use::Save); },
        [this] { settings_->showSettingsInControls(); },
        [this] { return editState(); },
        [this] { settings_->showCurrentSettings(); },
        [this] { paintPreview(); },
        [this] { lastReportedError_.clear(); },
        [this](const std::string& path) { files_->openUntitledCopy(path); }};
    settings_ = std::make_unique<SettingsController>(
        context, std::array<QAction*, 3>{command(CommandId::NoAntialias), command(CommandId::Antialias2x2),
                                         command(CommandId::Antialias4x4)});
    clipboard_ = std::make_unique<TileClipboardController>(context);
    tileCommands_ = std::make_unique<TileCommandsController>(context);
    std::vector<QWidget*> dropTargets{this};
    for (QLineEdit* box : textBoxes())
        dropTargets.push_back(box);
    dropTargets.push_back(tiles_->tileList()->viewport());
    files_ = std::make_unique<ProjectFilesController>(context, *this, *menu(CommandMenu::File), exitSeparator_,
                                                      dropTargets);
    export_ = std::make_unique<ImageExportController>(
        context, [this]() -> const std::string& { return files_->projectPath(); }, [this] { paintPreview(); });
    templates_ = std::make_unique<TemplateController>(context, *command(CommandId::TransparentBackground),
                                                      files_->projectSaveChooser);
    // The recovery file follows the history, and the project files say when nothing is unsaved.
    recovery_ = std::make_unique<RecoveryController>(
        context,
        [this] {
            ProjectFilesController::Snapshot shown = files_->snapshot();
            RecoveryRecord record;
            record.header.projectFile = std::move(shown.file);
            record.document = std::move(shown.document);
            record.settings = std::move(shown.settings);
            return record;
        },
        [this](const RecoveryRecord& record) {
            files_->showRecoveredDocument({record.document, record.settings, record.header.projectFile},
                                          QStringLiteral("復元"));
        });
    connect(files_.get(), &ProjectFilesController::documentSettled, recovery_.get(), &RecoveryController::documentSettled);
}

MainWindow::~MainWindow() { tearDownEditing(); }

void MainWindow::runCommand(const std::function<void()>& command)
{
    if (const std::optional<std::string> report = errorReportOf(command)) {
        preview_->forgetUnfinishedRender();
        reportError(*report);
        // A render that failed left the busy indicator on: once the report is closed, the
        // preview is painted again (the last complete result, the indicator off).
        if (const std::optional<std::string> failure = errorReportOf([this] { preview_->repaintAfterFailedRender(); }))
            reportError(*failure);
    }
    // What the command changed, a screen reader can tell.
    describePreview();
}

void MainWindow::reportError(const std::string& reportText)
{
    lastReportedError_ = reportText;
    dialogs_.showError(QString::fromStdString(reportText));
}

void MainWindow::reportRowDrawError(const std::string& reportText)
{
    // A row repaints many times: the list reports once per document, and not at all when the
    // command that loaded the document already showed the same message.
    if (reportText == lastReportedError_)
        return;
    QMetaObject::invokeMethod(this, [this, reportText] { reportError(reportText); }, Qt::QueuedConnection);
}

std::vector<QLineEdit*> MainWindow::textBoxes() const
{
    std::vector<QLineEdit*> boxes{editor_->textBox(), editor_->heightBox()};
    boxes.insert(boxes.end(), general_->boxes().begin(), general_->boxes().end());
    return boxes;
}

void MainWindow::paintPreview()
{
    preview_->paintPreview();
    updateStatusBar();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (files_->mayClose()) {
        event->accept();
        files_->closedCleanly();
    } else {
        event->ignore();
    }
}

void MainWindow::commitDataRequested(QSessionManager& manager)
{
    history_->recordBoxEdits();
    if (!workspace.modified)
        return;
    // Without leave to ask, the unsaved tiles are kept: the session end is refused.
    if (!manager.allowsInteraction() || !files_->mayClose()) {
        manager.cancel();
        return;
    }
    manager.release();
}

} // namespace pelvoran
