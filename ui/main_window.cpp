// The window's life: creation, the error boundary of the commands, the settings held by the
// controls, and closing (also when the desktop session ends).
#include "ui/main_window.h"

#include "commands/error_boundary.h"
#include "document/cp932.h"
#include "document/integer_text.h"
#include "document/system_error.h"
#include "ui/bevel_panel.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSessionManager>

namespace pelvoran {
namespace {

// Keeps Panel1 at 8 pixels from the left, top and 7 from the right edge of the client area.
class RightEdgeFollower final : public QObject {
public:
    RightEdgeFollower(QWidget* client, QWidget* panel, QWidget* area) : QObject(client), panel_(panel), area_(area) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* client = static_cast<QWidget*>(watched);
            const int width = std::max(client->width() - 15, 0);
            panel_->setGeometry(8, 8, width, 121);
            area_->setGeometry(2, 2, std::max(width - 4, 0), 117);
        }
        return false;
    }

private:
    QWidget* panel_;
    QWidget* area_;
};

const QList<FileFilter> kProjectFilters = {
    {QStringLiteral("Pelvoranデータ (*.pvd)"), QStringLiteral("*.pvd")},
    {QStringLiteral("全てのファイル"), QStringLiteral("*.*")},
};

const QList<FileFilter> kImageFilters = {
    {QStringLiteral("ビットマップ (*.bmp)"), QStringLiteral("*.bmp")},
    {QStringLiteral("PNG (*.png)"), QStringLiteral("*.png")},
    {QStringLiteral("JPEG (*.jpg)"), QStringLiteral("*.jpg")},
    {QStringLiteral("SVG (*.svg)"), QStringLiteral("*.svg")},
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
        throw SystemError(std::string(boxName) + "の値に改行があります");
    const std::optional<std::string> text = cp932OfQString(box->text());
    if (!text)
        throw SystemError(std::string(boxName) + "の「" + box->text().toStdString()
                          + "」には Shift-JIS (CP932) で表せない文字があります");
    return *text;
}

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    setWindowTitle(QStringLiteral("Pelvoran (SecondEdition)"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildControls(client);
    buildMenu();
    client->installEventFilter(new RightEdgeFollower(client, Panel1, PaintBox1));
    setTabOrder();

    // The radio buttons are one keyboard stop: only the chosen one takes Tab focus.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) {
        connect(radio, &QRadioButton::toggled, this, [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }

    preview_ = std::make_unique<WindowPreview>(*centralWidget(), *PaintBox1, *Shape6, *Label12, workspace);
    PaintBox1->setPaintHandler([this] {
        // A paint request cannot show a dialog: report once the paint is over.
        if (const std::optional<std::string> report = errorReportOf([this] { PaintBox1Paint(); }))
            QMetaObject::invokeMethod(this, [this, text = *report] { reportError(text); }, Qt::QueuedConnection);
    });

    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { commitDataRequested(manager); });

    resize(697, 479 + menuBar()->sizeHint().height());
    move(241, 148);
    // The designed size is the smallest: no control is ever cut off.
    centralWidget()->setMinimumSize(697, 479);
    FormCreate();
    setUpEditing();
    Edit1->setFocus();
}

MainWindow::~MainWindow() { tearDownEditing(); }

void MainWindow::FormCreate()
{
    ColorDialog1.color = kWhite;
    ColorDialog2.color = kStartTextColor;
    ColorDialog3.color = kStartTextColor;
    ColorDialog4.color = kWhite;
    SaveDialog1 = FileChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1};
    OpenDialog1 = FileChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1};
    SaveDialog2 = FileChooser{kImageFilters, QStringLiteral("bmp"), QString(), 1};
    showStyleColors();
    workspace.settings.backgroundColor = ColorDialog4.color;
    workspace.modified = false;
}

void MainWindow::runCommand(const std::function<void()>& command)
{
    if (const std::optional<std::string> report = errorReportOf(command)) {
        reportError(*report);
        // A render that failed left the busy indicator on: once the report is closed, the
        // preview is painted again (the last complete result, the indicator off).
        if (const std::optional<std::string> failure = errorReportOf([this] { preview_->repaintAfterFailedRender(); }))
            reportError(*failure);
    }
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
    s.marginText = settingsText(Edit3, "余白", forSave);
    s.frameWidthText = settingsText(Edit4, "枠幅", forSave);
    s.cornerPercentText = settingsText(Edit5, "角丸四角設定", forSave);
    s.scalePercentText = settingsText(Edit6, "サイズ調整", forSave);
    s.backgroundColor = ColorDialog4.color;
    workspace.antialias = N16px1->isChecked()  ? AntialiasMode::Samples4x4
                          : N4px1->isChecked() ? AntialiasMode::Samples2x2
                                               : AntialiasMode::None;
}

void MainWindow::showSettingsInControls()
{
    const DocumentSettings& s = workspace.settings;
    Edit3->setText(qStringOfCp932(s.marginText));
    Edit4->setText(qStringOfCp932(s.frameWidthText));
    Edit5->setText(qStringOfCp932(s.cornerPercentText));
    Edit6->setText(qStringOfCp932(s.scalePercentText));
    ColorDialog4.color = s.backgroundColor;
}

void MainWindow::showStyleColors()
{
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, qColorOf(ColorDialog1.color));
    palette.setColor(QPalette::Text, qColorOf(ColorDialog2.color));
    Edit1->setPalette(palette);
    Shape1->setBrushColor(ColorDialog1.color);
    Shape1->setPenColor(ColorDialog3.color);
}

std::optional<CurrentStyle> MainWindow::currentStyle() const
{
    const std::optional<std::string> text = cp932OfQString(Edit1->text());
    if (!text)
        return std::nullopt;
    CurrentStyle style;
    style.text = *text;
    // A height that CP932 cannot hold is no integer either: it falls back like any other.
    style.height = cp932OfQString(Edit2->text()).value_or("?");
    style.invert = CheckBox1->isChecked();
    style.textColor = colorValueOf(Edit1->palette().color(QPalette::Text));
    style.fillColor = colorValueOf(Edit1->palette().color(QPalette::Base));
    style.frameColor = Shape1->penColor();
    style.shape = ComboBox1->currentIndex();
    style.vAlign = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 3;
    return style;
}

std::optional<CurrentStyle> MainWindow::styleForNewTile()
{
    if (holdsLineBreak(Edit1->text())) {
        dialogs_.showMessage(QStringLiteral("改行を含む文字は使えません。"));
        return std::nullopt;
    }
    std::optional<CurrentStyle> style = currentStyle();
    if (!style)
        dialogs_.showMessage(QStringLiteral("文字「%1」は Shift-JIS (CP932) で表せないため使えません。")
                                 .arg(firstUnrepresentable(Edit1->text())));
    return style;
}

void MainWindow::PaintBox1Paint() { preview_->paintPreview(); }

bool MainWindow::FormCloseQuery()
{
    // A settings box edited a moment ago is unsaved data too.
    history_->recordBoxEdits();
    if (!workspace.modified)
        return true;
    return dialogs_.askYesNo(QStringLiteral("未保存のデータがあります。本当に終了しますか？"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void MainWindow::Exit1Click() { close(); }

void MainWindow::commitDataRequested(QSessionManager& manager)
{
    history_->recordBoxEdits();
    if (!workspace.modified)
        return;
    // Without leave to ask, the unsaved tiles are kept: the session end is refused.
    if (!manager.allowsInteraction() || !FormCloseQuery()) {
        manager.cancel();
        return;
    }
    manager.release();
}

void MainWindow::N3Click()
{
    N3->setChecked(true);
    workspace.antialias = AntialiasMode::None;
}

void MainWindow::N4px1Click()
{
    N4px1->setChecked(true);
    workspace.antialias = AntialiasMode::Samples2x2;
}

void MainWindow::N16px1Click()
{
    N16px1->setChecked(true);
    workspace.antialias = AntialiasMode::Samples4x4;
}

} // namespace pelvoran
