// The window's life: creation, the error boundary of the commands, the settings held by the
// controls, and closing (also when the desktop session ends).
#include "ui/main_window.h"

#include "commands/error_boundary.h"
#include "document/cp932.h"
#include "document/integer_text.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "ui/bevel_panel.h"
#include "ui/document_notices.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/recovery_controller.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_accessible.h"
#include "ui/window_commands.h"
#include "ui/window_layout.h"
#include "ui/window_placement.h"
#include "ui/window_preview.h"
#include "ui/window_status_bar.h"
#include "ui/preview_picking.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QUndoStack>

namespace pelvoran {
namespace {

// A settings box's text in CP932, or the error that names the box.
// A pasted line break would split the project file's line, so no box may keep one.
bool holdsLineBreak(const QString& text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }

// For every use but Save, such a text is simply not an integer: the reader takes its fallback.
std::string settingsText(const QLineEdit* box, const char* boxName, bool refuseUnstorable)
{
    if (!refuseUnstorable) {
        const std::optional<std::string> text = cp932OfQString(box->text());
        return text && !holdsLineBreak(box->text()) ? *text : std::string("?");
    }
    if (holdsLineBreak(box->text()))
        throw SystemError(messages::settingsBoxHasLineBreak(boxName));
    const std::optional<std::string> text = cp932OfQString(box->text());
    if (!text)
        throw SystemError(messages::settingsBoxNotCp932(boxName, box->text().toStdString()));
    return *text;
}

} // namespace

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
    setUpChoosers();
    setUpEditing();
    setUpSettingsRendering();
    setUpControllers();
    editor_->textBox()->setFocus();
}

void MainWindow::setUpControllers()
{
    connect(&history_->stack(), &QUndoStack::indexChanged, this, &MainWindow::documentChanged);
    notices_ = std::make_unique<DocumentNotices>();
    connect(this, &MainWindow::documentChanged, notices_.get(), &DocumentNotices::changed);
    connect(&history_->stack(), &QUndoStack::cleanChanged, notices_.get(), &DocumentNotices::savedChanged);
    // The controllers are made here, after the panels, each given what it may reach.
    const WindowContext context{
        workspace, dialogs_, *preview_, *tiles_, *editor_, *previewPane_, *statusBarNotes_,
        [this](const std::function<void()>& command) { runCommand(command); },
        [this](const QString& name, Replay replay, const std::function<void()>& command) {
            runRecorded(name, replay, command);
        },
        [this] { takeSettingsFromControls(); },
        [this](const CurrentStyle& style) { showTileStyleInControls(style); },
        [this] { updateEditActions(); },
        *notices_,
        [this] { return snapshot(); },
        [this](const RecoveryRecord& record) { showRecoveredDocument(record); },
        [this] { return history_->stack().isClean(); },
        [this] { return history_->stack().count() == 0; }};
    clipboard_ = std::make_unique<TileClipboardController>(context);
    export_ = std::make_unique<ImageExportController>(
        context, [this]() -> const std::string& { return projectPath_; }, [this] { paintPreview(); });
    // A controller that follows the document (recovery, templates) connects to the notices.
    recovery_ = std::make_unique<RecoveryController>(context);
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

void MainWindow::takeSettingsFromControls(SettingsUse use)
{
    DocumentSettings& s = workspace.settings;
    const bool forSave = use == SettingsUse::Save;
    const auto boxes = settingsBoxes();
    const auto texts = s.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        *texts[i] = settingsText(boxes[i], kGeneralSettings[i]->caption, forSave);
    s.backgroundColor = backgroundColorChooser.color;
    workspace.antialias = command(CommandId::Antialias4x4)->isChecked()   ? AntialiasMode::Samples4x4
                          : command(CommandId::Antialias2x2)->isChecked() ? AntialiasMode::Samples2x2
                                                                          : AntialiasMode::None;
}

void MainWindow::showSettingsInControls()
{
    const DocumentSettings& s = workspace.settings;
    const auto boxes = settingsBoxes();
    const auto texts = s.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        boxes[i]->setText(qStringOfCp932(*texts[i]));
    backgroundColorChooser.color = s.backgroundColor;
}

void MainWindow::showStyleColors()
{
    QPalette palette = editor_->textBox()->palette();
    palette.setColor(QPalette::Base, qColorOf(fillColorChooser.color));
    palette.setColor(QPalette::Text, qColorOf(textColorChooser.color));
    editor_->textBox()->setPalette(palette);
    editor_->styleSample()->setBrushColor(fillColorChooser.color);
    editor_->styleSample()->setPenColor(frameColorChooser.color);
    describeStyleColors();
}

std::vector<QLineEdit*> MainWindow::textBoxes() const
{
    std::vector<QLineEdit*> boxes{editor_->textBox(), editor_->heightBox()};
    boxes.insert(boxes.end(), general_->boxes().begin(), general_->boxes().end());
    return boxes;
}

std::optional<CurrentStyle> MainWindow::currentStyle() const { return editor_->currentStyle(); }

std::optional<CurrentStyle> MainWindow::takeStyleForNewTile()
{
    if (holdsLineBreak(editor_->textBox()->text())) {
        dialogs_.showMessage(QString::fromUtf8(messages::kTileTextHasLineBreak));
        return std::nullopt;
    }
    std::optional<CurrentStyle> style = currentStyle();
    if (!style) {
        dialogs_.showMessage(
            QString::fromStdString(messages::tileTextNotCp932(firstUnrepresentable(editor_->textBox()->text()).toStdString())));
        return style;
    }
    takeSettingsFromControls();
    // setText, not clear(): the box's typing history ends with the tile, so that the next
    // Ctrl+Z there undoes the command.
    editor_->textBox()->setText(QString());
    return style;
}

std::optional<MainWindow::RowAndStyle> MainWindow::takeStyleForRow(int selected)
{
    if (selected == -1)
        return std::nullopt;
    const std::optional<CurrentStyle> style = takeStyleForNewTile();
    if (!style)
        return std::nullopt;
    return RowAndStyle{selected, *style};
}

void MainWindow::paintPreview()
{
    preview_->paintPreview();
    updateStatusBar();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::commitDataRequested(QSessionManager& manager)
{
    history_->recordBoxEdits();
    if (!workspace.modified)
        return;
    // Without leave to ask, the unsaved tiles are kept: the session end is refused.
    if (!manager.allowsInteraction() || !mayClose()) {
        manager.cancel();
        return;
    }
    manager.release();
}

// A new anti-aliasing level shows at once, so that an export never writes another one.
void MainWindow::chooseNoAntialias()
{
    command(CommandId::NoAntialias)->setChecked(true);
    showCurrentSettings();
}

void MainWindow::chooseAntialias2x2()
{
    command(CommandId::Antialias2x2)->setChecked(true);
    showCurrentSettings();
}

void MainWindow::chooseAntialias4x4()
{
    command(CommandId::Antialias4x4)->setChecked(true);
    showCurrentSettings();
}

} // namespace pelvoran
