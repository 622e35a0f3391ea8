#include "ui/image_export_controller.h"

#include "commands/export_image.h"
#include "commands/workspace.h"
#include "document/messages.h"
#include "files/image_format.h"
#include "files/output_target.h"
#include "ui/clipboard_svg.h"
#include "ui/file_choosers.h"
#include "ui/surface_image.h"
#include "ui/window_preview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <memory>

namespace pelvoran {
namespace {

// One entry per image format, in the table's order.
QList<FileFilter> imageFilters()
{
    QList<FileFilter> filters;
    for (const ImageFormatInfo& info : kImageFormats)
        filters.append({QString::fromUtf8(info.filterCaption), QLatin1Char('*') + QLatin1String(info.extension)});
    return filters;
}

} // namespace

ImageExportController::ImageExportController(WindowContext context, std::function<const std::string&()> projectPath,
                                             std::function<void()> paintPreview)
    : c_(std::move(context)), projectPath_(std::move(projectPath)), paintPreview_(std::move(paintPreview)),
      chooser_{imageFilters(), QString::fromLatin1(kImageFormats[0].extension).mid(1), QString(), 1}
{
}

void ImageExportController::exportImage()
{
    c_.runCommand([this] {
        const std::optional<FileChoice> choice = c_.dialogs.chooseSaveFile(exportChooserStart(chooser_, projectPath_()));
        if (!choice)
            return;
        chooser_.keep(*choice);
        // The format follows the chosen type entry alone, whatever the name's extension.
        const int entry = std::clamp(choice->filterIndex, 1, static_cast<int>(std::size(kImageFormats)));
        const ImageFormat format = kImageFormats[entry - 1].format;
        c_.takeSettingsFromControls();
        // An image written over the project file it came from would destroy the project.
        refuseOutputOverInput(projectPath_(), pathBytes(choice->path));
        // Settings typed a moment ago, or reset by New, reach the file as they reach the preview.
        if (c_.preview.showsOtherSettings()) {
            c_.workspace.render(c_.preview);
            paintPreview_();
        }
        if (writesEmptyFile(c_.workspace.renderer, format)
            && !c_.dialogs.askYesNo(QString::fromUtf8(messages::kExportWithoutPixels)))
            return;
        pelvoran::exportImage(c_.workspace, pathBytes(choice->path), format, c_.preview);
    });
}

void ImageExportController::copyImage()
{
    c_.runCommand([this] {
        const StripRenderer& renderer = c_.workspace.renderer;
        const QImage image = surfaceImage(renderer.resultBitmap()).copy();
        if (image.isNull())
            return;
        auto data = std::make_unique<QMimeData>();
        data->setImageData(image);
        data->setData(QStringLiteral("image/svg+xml"), clipboardSvg(renderer));
        QGuiApplication::clipboard()->setMimeData(data.release());
    });
}

} // namespace pelvoran
