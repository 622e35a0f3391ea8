#include "ui/template_controller.h"

#include "commands/open_project.h"
#include "commands/strip_from_template.h"
#include "document/messages.h"
#include "files/project_file_save.h"
#include "render/transparent_result.h"
#include "ui/edit_history.h"
#include "ui/file_choosers.h"
#include "ui/main_window.h"
#include "ui/preview_area.h"
#include "ui/surface_image.h"
#include "ui/template_picker.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QWidget>

namespace pelvoran {
namespace {

const QString kTransparentKey = QStringLiteral("image/transparentBackground");
const QString kApplyName = QStringLiteral("テンプレートの適用");

QSettings userSettings() { return QSettings(QStringLiteral("pelvoran"), QStringLiteral("PelvoranSE")); }

// Where the strip is clear, a checkerboard under the preview's strip; above the preview area's
// own drawing and below the selection outline. Paints nothing while the background is opaque.
class CheckerLayer final : public QWidget {
public:
    CheckerLayer(QWidget* viewport, PreviewArea& area, TemplateController& controller, QAction& transparent)
        : QWidget(viewport), area_(area), controller_(controller), transparent_(transparent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        viewport->installEventFilter(this);
        setGeometry(viewport->rect());
        lower();
        show();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!transparent_.isChecked())
            return;
        const QImage image = controller_.transparentImage();
        if (image.isNull())
            return;
        // Canvas pixel (0, 0) shows strip pixel (scrollX, scrollY); one canvas pixel covers
        // zoom device pixels.
        const qreal scale = area_.zoom() / devicePixelRatioF();
        const QRectF target(-area_.scrollX() * scale, -area_.scrollY() * scale, image.width() * scale, image.height() * scale);
        QPainter painter(this);
        painter.fillRect(target, checkerboard());
        painter.drawImage(target, image);
    }

private:
    static QBrush checkerboard()
    {
        QImage squares(16, 16, QImage::Format_RGB32);
        squares.fill(QColor(255, 255, 255));
        QPainter p(&squares);
        p.fillRect(0, 0, 8, 8, QColor(204, 204, 204));
        p.fillRect(8, 8, 8, 8, QColor(204, 204, 204));
        return QBrush(squares);
    }

    PreviewArea& area_;
    TemplateController& controller_;
    QAction& transparent_;
};

// The tile boxes of a drawing, to tell one strip from another whose pixels happen to be equal.
std::vector<int> boxesOf(const StripDrawing& drawing)
{
    std::vector<int> boxes{drawing.width, drawing.height, drawing.background};
    for (const TileDrawing& t : drawing.tiles)
        boxes.insert(boxes.end(), {t.left, t.top, t.right, t.bottom, static_cast<int>(t.shape), t.penWidth, t.fontPoints});
    return boxes;
}

} // namespace

TemplateController::TemplateController(MainWindow& window) : QObject(&window), window_(window)
{
    picker_ = [this](const std::vector<TemplateEntry>& templates, const QString& title) {
        return pickTemplate(&window_, templates, title);
    };
    // The file menu: after 新規作成, and after 専用データ保存.
    QMenu* file = window.fileMenu;
    newFromTemplateAct = new QAction(QStringLiteral("テンプレートから新規作成"), this);
    file->insertAction(window.openAct, newFromTemplateAct);
    saveAsTemplateAct = new QAction(QStringLiteral("テンプレートとして保存…"), this);
    const QList<QAction*> fileItems = file->actions();
    const qsizetype afterSave = fileItems.indexOf(window.saveAct) + 1;
    file->insertAction(afterSave < fileItems.size() ? fileItems[afterSave] : nullptr, saveAsTemplateAct);
    // The edit menu, after 書式の貼り付け.
    applyTemplateAct = new QAction(QStringLiteral("テンプレートを適用…"), this);
    const QList<QAction*> editItems = window.editMenu->actions();
    const qsizetype afterPaste = editItems.indexOf(window.pasteStyleAct) + 1;
    window.editMenu->insertAction(afterPaste > 0 && afterPaste < editItems.size() ? editItems[afterPaste] : nullptr,
                                  applyTemplateAct);
    // 画像設定, below the anti-aliasing levels.
    window.imageMenu->addSeparator();
    transparentAct = window.imageMenu->addAction(QStringLiteral("背景を透明にする"));
    transparentAct->setCheckable(true);
    for (QAction* item : {newFromTemplateAct, saveAsTemplateAct, applyTemplateAct, transparentAct})
        item->setObjectName(item->text());

    connect(newFromTemplateAct, &QAction::triggered, this, &TemplateController::newFromTemplate);
    connect(applyTemplateAct, &QAction::triggered, this, &TemplateController::applyTemplate);
    connect(saveAsTemplateAct, &QAction::triggered, this, &TemplateController::saveAsTemplate);
    connect(transparentAct, &QAction::toggled, this, &TemplateController::setTransparentBackground);
    // After the window's own copy, which this one replaces while the background is clear.
    connect(window.copyImageAct, &QAction::triggered, this, &TemplateController::copyImageWithAlpha);

    checkerLayer_ = new CheckerLayer(window.previewArea->viewport(), *window.previewArea, *this, *transparentAct);
    transparentAct->setChecked(userSettings().value(kTransparentKey, false).toBool());
}

std::optional<TemplateEntry> TemplateController::pick(const QString& title)
{
    const std::vector<TemplateEntry> templates = listTemplates();
    if (templates.empty()) {
        window_.dialogs_.showMessage(QString::fromUtf8(messages::kNoTemplates));
        return std::nullopt;
    }
    return picker_(templates, title);
}

void TemplateController::newFromTemplate()
{
    const std::optional<TemplateEntry> chosen = pick(QStringLiteral("テンプレートから新規作成"));
    if (!chosen)
        return;
    MainWindow& w = window_;
    w.history_->recordBoxEdits();
    const bool wasModified = w.workspace.modified;
    const EditState before = w.editState();
    bool confirmed = false, finished = false;
    w.runCommand([&] {
        if (!w.confirmDiscard())
            return;
        confirmed = true;
        w.takeSettingsFromControls();
        w.tileListModel_->aboutToClear();
        OpenProjectSteps steps{[&w] { w.dialogs_.showMessage(QString::fromUtf8(messages::kInvalidProjectFile)); },
                               [&w] { w.textBox->clear(); }};
        try {
            openProject(w.workspace, chosen->path, *w.preview_, steps);
        } catch (...) {
            w.showSettingsInControls();
            w.tileListModel_->documentReplaced();
            throw;
        }
        w.showSettingsInControls();
        w.tileListModel_->documentReplaced();
        // A copy: the template itself is never saved over, and is no recent file.
        w.projectPath_.clear();
        w.setCurrentFile({});
        finished = true;
    });
    if (!confirmed)
        return;
    if (!finished && wasModified)
        w.history_->record(QStringLiteral("テンプレートから新規作成"), Replay::RenderAndRepaint, before);
    else
        w.history_->startFresh();
    w.textBox->setFocus();
    w.updateEditActions();
}

void TemplateController::applyTemplate()
{
    const std::optional<TemplateEntry> chosen = pick(QStringLiteral("テンプレートを適用"));
    if (!chosen)
        return;
    MainWindow& w = window_;
    const std::vector<int> rows = w.selectedTileRows();
    w.runRecorded(kApplyName, Replay::RenderAndRepaint, [&] {
        const std::optional<StripTemplate> strip = loadStripTemplate(chosen->path);
        if (!strip) {
            w.dialogs_.showMessage(QString::fromUtf8(messages::kInvalidProjectFile));
            return;
        }
        w.takeSettingsFromControls();
        applyTemplateLooks(w.workspace, rows, *strip);
        w.showSettingsInControls();
        w.workspace.showEdit(*w.preview_);
        w.tileList->viewport()->update();
    });
}

void TemplateController::saveAsTemplate()
{
    MainWindow& w = window_;
    w.runCommand([&] {
        const std::string folder = makeUserTemplateFolder();
        FileChooser chooser = w.projectSaveChooser;
        chooser.lastPath = pathOfBytes(folder) + QStringLiteral("/");
        const std::optional<FileChoice> choice = w.chooseFile(chooser, MainWindow::FileUse::Save, chooser);
        if (!choice)
            return;
        w.history_->recordBoxEdits();
        w.takeSettingsFromControls(MainWindow::SettingsUse::Save);
        // The document stays the project file's it was: saving a template changes neither the
        // current file nor Modified.
        saveProject(w.workspace.document, w.workspace.settings, pathBytes(choice->path));
    });
}

void TemplateController::setTransparentBackground(bool on)
{
    if (transparentAct->isChecked() != on)
        transparentAct->setChecked(on);
    window_.workspace.transparentBackground = on;
    userSettings().setValue(kTransparentKey, on);
    checkerLayer_->update();
}

QImage TemplateController::pictureOf(const std::string& path, int height)
{
    try {
        const std::optional<StripTemplate> strip = loadStripTemplate(path);
        if (!strip)
            return {};
        Workspace ws;
        ws.document = strip->document;
        ws.settings = strip->settings;
        ws.antialias = AntialiasMode::Samples2x2;
        NoPreview preview;
        ws.render(preview);
        const QImage image = surfaceImage(ws.renderer.resultBitmap()).copy();
        return image.height() > height ? image.scaledToHeight(height, Qt::SmoothTransformation) : image;
    } catch (const std::exception&) {
        return {};
    }
}

QImage TemplateController::transparentImage()
{
    const StripRenderer& renderer = window_.workspace.renderer;
    const RasterSurface& result = renderer.resultBitmap();
    if (!result.pixels())
        return {};
    const std::vector<int> boxes = boxesOf(renderer.lastDrawing());
    if (!transparent_.pixels() || !madeFrom_.samePixels(result) || boxes != madeFromBoxes_) {
        transparent_ = transparentResultOf(renderer);
        madeFrom_ = result;
        madeFromBoxes_ = boxes;
    }
    return QImage(reinterpret_cast<const uchar*>(transparent_.pixels()), transparent_.width(), transparent_.height(),
                  static_cast<qsizetype>(transparent_.width()) * 4, QImage::Format_ARGB32);
}

void TemplateController::copyImageWithAlpha()
{
    if (!transparentAct->isChecked())
        return;
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    const QImage image = transparentImage().copy();
    if (!copied || image.isNull())
        return;
    auto data = std::make_unique<QMimeData>();
    const QString svg = QStringLiteral("image/svg+xml");
    if (copied->hasFormat(svg))
        data->setData(svg, copied->data(svg));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace pelvoran
