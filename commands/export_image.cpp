/*
 * Chooses the writer for an image file: the transparent one on request, otherwise the one in the
 * format's table entry. The window-style export makes the same choice, then renders again.
 */
#include "commands/export_image.h"

#include "commands/transparent_export.h"

namespace pelvoran {

void writeImageFile(const StripRenderer& r, const std::string& path, ImageFormat format)
{
    imageFormatInfo(format).write(r, path);
}

void writeImageFile(const StripRenderer& r, const std::string& path, ImageFormat format, bool transparent)
{
    if (transparent)
        writeTransparentImageFile(r, path, format);
    else
        writeImageFile(r, path, format);
}

bool writesEmptyFile(const StripRenderer& r, ImageFormat format)
{
    // One side at zero is enough: a 0 by 40 bitmap has no pixels.
    return format != ImageFormat::Svg && (r.resultBitmap().width() <= 0 || r.resultBitmap().height() <= 0);
}

void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview)
{
    writeImageFile(ws.renderer, path, format, ws.transparentBackground);
    ws.render(preview);
}

} // namespace pelvoran
