#include "commands/export_image.h"

#include "commands/transparent_export.h"

namespace pelvoran {

void writeImageFile(const StripRenderer& r, const std::string& path, ImageFormat format)
{
    imageFormatInfo(format).write(r, path);
}

bool writesEmptyFile(const StripRenderer& r, ImageFormat format)
{
    return format != ImageFormat::Svg && (r.resultBitmap().width() <= 0 || r.resultBitmap().height() <= 0);
}

void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview)
{
    if (ws.transparentBackground)
        writeTransparentImageFile(ws.renderer, path, format);
    else
        writeImageFile(ws.renderer, path, format);
    ws.render(preview);
}

} // namespace pelvoran
