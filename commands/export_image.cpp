#include "commands/export_image.h"

#include "files/bmp_writer.h"
#include "files/jpeg_writer.h"
#include "files/png_encoder.h"
#include "files/svg_file.h"

#include <stdexcept>

namespace pelvoran {

void writeImageFile(const StripRenderer& r, const std::string& path, ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp: exportBmp(r.resultBitmap(), path); break;
    case ImageFormat::Png: exportPng(r.resultBitmap(), path); break;
    case ImageFormat::Jpeg: exportJpeg(r.resultBitmap(), path); break;
    case ImageFormat::Svg: exportSvg(r.svgLines(), r.imageWidth(), r.imageHeight(), path); break;
    default: throw std::invalid_argument("no such image format");
    }
}

void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview)
{
    writeImageFile(ws.renderer, path, format);
    ws.render(preview);
}

} // namespace pelvoran
