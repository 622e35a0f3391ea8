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
    case ImageFormat::Bmp: ExportBmp(r.ResultBitmap(), path); break;
    case ImageFormat::Png: ExportPng(r.ResultBitmap(), path); break;
    case ImageFormat::Jpeg: ExportJpeg(r.ResultBitmap(), path); break;
    case ImageFormat::Svg: ExportSvg(r.SvgLines(), r.ImageWidth(), r.ImageHeight(), path); break;
    default: throw std::invalid_argument("no such image format");
    }
}

void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview)
{
    writeImageFile(ws.renderer, path, format);
    ws.RefreshPict(preview);
}

} // namespace pelvoran
