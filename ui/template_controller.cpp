/*
 * Starts documents from templates, applies a template's looks, saves the strip as a template, and
 * shows and copies the strip with a clear background. The template commands get a file from the
 * picker or the save dialog and then act through the window's context. The transparent side hangs
 * on one check item: the paint layer and the clipboard copy both test it and both draw on
 * transparentImage(), which keeps its result until the rendered strip changes. That image is a
 * view of a member surface, so whoever keeps it must copy it.
 */
#include "ui/template_controller.h"

#include "commands/open_project.h"
#include "commands/strip_from_template.h"
#include "document/messages.h"
#include "files/project_file_save.h"
#include "render/transparent_result.h"
#include "ui/edit_history.h"
#include "ui/file_choosers.h"
#include "ui/preview_area.h"
#include "ui/preview_pane.h"
#include "ui/surface_image.h"
#include "ui/template_picker.h"
#include "ui/tile_list_panel.h"
#include "ui/tile_list_view.h"
#include "ui/undo_commands.h"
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

// QSettings can be neither copied nor moved; returning it works because C++17 constructs it
// directly in the caller.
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
        // The layer is in no layout, so it follows the viewport's size through this filter, which
        // returns false to let the viewport handle its events as well.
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
        // At zoom 2 and a device pixel ratio of 1, scrollX 10 puts the left edge at -20 and a
        // strip 300 pixels wide covers 600. At ratio 2 the same values give -10 and 300 logical
        // units.
        const QRectF target(-area_.scrollX() * scale, -area_.scrollY() * scale, image.width() * scale, image.height() * scale);
        QPainter painter(this);
        painter.fillRect(target, checkerboard());
        painter.drawImage(target, image);
    }

private:
    // Two grey 8x8 squares on the diagonal of a white 16x16 image; as a texture brush it repeats
    // over the filled area.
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
    // Three values for the strip, then seven for each tile: two tiles give 17 entries, so a
    // different tile count shows up in the length too.
    std::vector<int> boxes{drawing.width, drawing.height, drawing.background};
    for (const TileDrawing& t : drawing.tiles)
        boxes.insert(boxes.end(), {t.left, t.top, t.right, t.bottom, static_cast<int>(t.shape), t.penWidth, t.fontPoints});
    return boxes;
}

} // namespace

TemplateController::TemplateController(WindowContext context, QAction& transparentItem, const FileChooser& projectChooser)
    : c_(std::move(context)), transparentItem_(transparentItem), projectChooser_(projectChooser)
{
    PreviewArea& area = *c_.previewPane.previewArea();
    // window() is asked for when the picker runs, so the dialog gets the window the area belongs
    // to at that moment.
    picker_ = [&area](const std::vector<TemplateEntry>& templates, const QString& title) {
        return pickTemplate(area.window(), templates, title);
    };
    checkerLayer_ = new CheckerLayer(area.viewport(), area, *this, transparentItem_);
    // The remembered choice goes to the item, which the layer reads, and to the workspace; without
    // a stored value the background is opaque.
    const bool remembered = userSettings().value(kTransparentKey, false).toBool();
    transparentItem_.setChecked(remembered);
    c_.workspace.transparentBackground = remembered;
}

// The layer is the preview's child, and the window outlives its controllers.
TemplateController::~TemplateController() { delete checkerLayer_; }

std::optional<TemplateEntry> TemplateController::pick(const QString& title)
{
    const std::vector<TemplateEntry> templates = listTemplates();
    // Having no templates ends like a cancelled dialog, so callers need a single test.
    if (templates.empty()) {
        c_.dialogs.showMessage(QString::fromUtf8(messages::kNoTemplates));
        return std::nullopt;
    }
    return picker_(templates, title);
}

void TemplateController::newFromTemplate()
{
    if (const std::optional<TemplateEntry> chosen = pick(command_name::newFromTemplate))
        c_.openUntitledCopy(chosen->path);
}

void TemplateController::applyTemplate()
{
    const std::optional<TemplateEntry> chosen = pick(QStringLiteral("テンプレートを適用"));
    if (!chosen)
        return;
    const std::vector<int> rows = c_.tiles.tileList()->selectedRows();
    c_.runRecorded(command_name::applyTemplate, Replay::RenderAndRepaint, [&] {
        const std::optional<StripTemplate> strip = loadStripTemplate(chosen->path);
        if (!strip) {
            c_.dialogs.showMessage(QString::fromUtf8(messages::kInvalidProjectFile));
            return;
        }
        // The boxes are taken before the template changes the settings and filled again
        // afterwards. Taken later, their old texts would overwrite what the template brought.
        c_.takeSettingsFromControls();
        applyTemplateLooks(c_.workspace, rows, *strip);
        c_.showSettingsInControls();
        c_.workspace.showEdit(c_.preview);
        c_.tiles.tileList()->viewport()->update();
    });
}

void TemplateController::saveAsTemplate()
{
    c_.runCommand([&] {
        const std::string folder = makeUserTemplateFolder();
        // Working on a copy keeps the template folder from becoming the project chooser's last
        // path.
        FileChooser chooser = projectChooser_;
        chooser.lastPath = pathOfBytes(folder) + QStringLiteral("/");
        const std::optional<FileChoice> choice = c_.dialogs.chooseSaveFile(chooser);
        if (!choice)
            return;
        // Reached once a path is chosen, so cancelling leaves the history and the workspace's
        // settings alone.
        c_.history.recordBoxEdits();
        c_.takeSettingsForSave();
        // The document stays the project file's it was: saving a template changes neither the
        // current file nor Modified.
        saveProject(c_.workspace.document, c_.workspace.settings, pathBytes(choice->path));
    });
}

void TemplateController::setTransparentBackground(bool on)
{
    // A call made because the item was toggled finds it already in the new state; other callers
    // have it brought in line here.
    if (transparentItem_.isChecked() != on)
        transparentItem_.setChecked(on);
    c_.workspace.transparentBackground = on;
    userSettings().setValue(kTransparentKey, on);
    checkerLayer_->update();
}

QImage TemplateController::pictureOf(const std::string& path, int height)
{
    try {
        const std::optional<StripTemplate> strip = loadStripTemplate(path);
        if (!strip)
            return {};
        // A workspace of its own renders off screen, leaving the window's strip and settings
        // untouched.
        Workspace ws;
        ws.document = strip->document;
        ws.settings = strip->settings;
        ws.antialias = AntialiasMode::Samples2x2;
        NoPreview preview;
        ws.render(preview);
        // surfaceImage() merely wraps the pixels of `ws`, which is gone when the block ends, hence
        // the copy.
        const QImage image = surfaceImage(ws.renderer.resultBitmap()).copy();
        // Shrinks but never enlarges: at height 40 a 600x80 strip becomes 300x40, and one 30
        // pixels high stays as it is.
        return image.height() > height ? image.scaledToHeight(height, Qt::SmoothTransformation) : image;
    } catch (const std::exception&) {
        // A failure costs this template its picture, not the whole chooser.
        return {};
    }
}

QImage TemplateController::transparentImage()
{
    const StripRenderer& renderer = c_.workspace.renderer;
    const RasterSurface& result = renderer.resultBitmap();
    if (!result.pixels())
        return {};
    const std::vector<int> boxes = boxesOf(renderer.lastDrawing());
    // Equal pixels are not enough to reuse the image: a tile drawn wholly in the background colour
    // can move without changing a pixel, but its box differs.
    if (!transparent_.pixels() || !madeFrom_.samePixels(result) || boxes != madeFromBoxes_) {
        transparent_ = transparentResultOf(renderer);
        madeFrom_ = result;
        madeFromBoxes_ = boxes;
    }
    // Rows are taken as packed, so a width of 100 means 400 bytes a row. The image points into
    // transparent_ and goes stale when that is made again.
    return QImage(reinterpret_cast<const uchar*>(transparent_.pixels()), transparent_.width(), transparent_.height(),
                  static_cast<qsizetype>(transparent_.width()) * 4, QImage::Format_ARGB32);
}

void TemplateController::copyImageWithAlpha()
{
    if (!transparentItem_.isChecked())
        return;
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    // Copied because the clipboard may hold the image long after the cached surface has changed.
    const QImage image = transparentImage().copy();
    if (!copied || image.isNull())
        return;
    auto data = std::make_unique<QMimeData>();
    const QString svg = QStringLiteral("image/svg+xml");
    // setMimeData() replaces the whole clipboard content, so the SVG form has to be carried over
    // first.
    if (copied->hasFormat(svg))
        data->setData(svg, copied->data(svg));
    data->setImageData(image);
    // The clipboard takes ownership, hence release(); `copied` must not be used after this call.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace pelvoran
