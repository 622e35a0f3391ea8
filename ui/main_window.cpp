// The window's life: creation, the error boundary of the commands, the settings held by the
// controls, and closing (also when the desktop session ends).
#include "ui/main_window.h"

#include "commands/error_boundary.h"
#include "document/cp932.h"
#include "document/integer_text.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "ui/bevel_panel.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_accessible.h"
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

namespace pelvoran {
namespace {

// Keeps the preview panel at its left and top and its distance from the right edge of the
// client area, the preview area filling it inside its bevel.
class RightEdgeFollower final : public QObject {
public:
    RightEdgeFollower(QWidget* client, QWidget* panel, QWidget* area) : QObject(client), panel_(panel), area_(area) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* client = static_cast<QWidget*>(watched);
            const QRect panel = window_layout::previewPanel;
            const QRect area = window_layout::previewArea;
            const int width = std::max(client->width() - (window_layout::clientSize.width() - panel.width()), 0);
            panel_->setGeometry(panel.left(), panel.top(), width, panel.height());
            area_->setGeometry(area.left(), area.top(), std::max(width - (panel.width() - area.width()), 0),
                               area.height());
        }
        return false;
    }

private:
    QWidget* panel_;
    QWidget* area_;
};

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
    controlsArea = client;
    installAccessibleInterfaces();
    buildControls(client);
    scroller->setWidget(client);
    buildMenu();
    nameControls();
    nameControlsForReaders();
    client->installEventFilter(new RightEdgeFollower(client, previewPanel, previewArea));
    setTabOrder();

    // The radio buttons are one keyboard stop: only the chosen one takes Tab focus.
    for (QRadioButton* radio : {topButton, middleButton, bottomButton}) {
        connect(radio, &QRadioButton::toggled, this, [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }

    preview_ = std::make_unique<WindowPreview>(*client, *previewArea, *busyIndicator, *busyLabel, workspace);
    previewArea->setPaintHandler([this] {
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
    setUpListKeys();
    setUpSettingsRendering();
    textBox->setFocus();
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
    workspace.antialias = antialias4x4Act->isChecked()  ? AntialiasMode::Samples4x4
                          : antialias2x2Act->isChecked() ? AntialiasMode::Samples2x2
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
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, qColorOf(fillColorChooser.color));
    palette.setColor(QPalette::Text, qColorOf(textColorChooser.color));
    textBox->setPalette(palette);
    styleSample->setBrushColor(fillColorChooser.color);
    styleSample->setPenColor(frameColorChooser.color);
    describeStyleColors();
}

std::optional<CurrentStyle> MainWindow::currentStyle() const
{
    const std::optional<std::string> text = cp932OfQString(textBox->text());
    if (!text)
        return std::nullopt;
    CurrentStyle style;
    style.text = *text;
    // A height that CP932 cannot hold is no integer either: it falls back like any other.
    style.height = cp932OfQString(heightBox->text()).value_or("?");
    style.invert = invertBox->isChecked();
    style.textColor = colorValueOf(textBox->palette().color(QPalette::Text));
    style.fillColor = colorValueOf(textBox->palette().color(QPalette::Base));
    style.frameColor = styleSample->penColor();
    style.shape = shapeBox->currentIndex();
    style.vAlign = topButton->isChecked() ? 1 : middleButton->isChecked() ? 2 : 3;
    return style;
}

std::optional<CurrentStyle> MainWindow::takeStyleForNewTile()
{
    if (holdsLineBreak(textBox->text())) {
        dialogs_.showMessage(QString::fromUtf8(messages::kTileTextHasLineBreak));
        return std::nullopt;
    }
    std::optional<CurrentStyle> style = currentStyle();
    if (!style) {
        dialogs_.showMessage(
            QString::fromStdString(messages::tileTextNotCp932(firstUnrepresentable(textBox->text()).toStdString())));
        return style;
    }
    takeSettingsFromControls();
    // setText, not clear(): the box's typing history ends with the tile, so that the next
    // Ctrl+Z there undoes the command.
    textBox->setText(QString());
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
    noAntialiasAct->setChecked(true);
    showCurrentSettings();
}

void MainWindow::chooseAntialias2x2()
{
    antialias2x2Act->setChecked(true);
    showCurrentSettings();
}

void MainWindow::chooseAntialias4x4()
{
    antialias4x4Act->setChecked(true);
    showCurrentSettings();
}

} // namespace pelvoran
