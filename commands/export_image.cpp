#include "commands/export_image.h"

namespace pelvoran {

void writeImageFile(const StripRenderer& r, const std::string& path, ImageFormat format)
{
    imageFormatInfo(format).write(r, path);
}

void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview)
{
    writeImageFile(ws.renderer, path, format);
    ws.render(preview);
}

} // namespace pelvoran
