/*
 * Writes a workspace's rendered image to a path in the chosen format: the raster formats take the
 * result bitmap, SVG the line elements and image size.
 */
#include "files/image_export.h"

#include "files/bmp_writer.h"
#include "files/jpeg_writer.h"
#include "files/png_encoder.h"
#include "files/svg_file.h"

#include <stdexcept>

namespace pelvoran {

void writeImageFile(const Workspace& ws, const std::string& utf8Path, ImageFormat format)
{
    const StripRenderer& r = ws.renderer;
    switch (format) {
    case ImageFormat::Bmp: ExportBmp(r.ResultBitmap(), utf8Path); break;
    case ImageFormat::Png: ExportPng(r.ResultBitmap(), utf8Path); break;
    case ImageFormat::Jpeg: ExportJpeg(r.ResultBitmap(), utf8Path); break;
    case ImageFormat::Svg: ExportSvg(r.SvgLines(), r.ImageWidth(), r.ImageHeight(), utf8Path); break;
    // Reached by a value cast from outside the enumeration.
    default: throw std::invalid_argument("no such image format");
    }
}

// The preview is refreshed only after the write returns; an exception from the writer skips it.
void exportImage(Workspace& ws, const std::string& utf8Path, ImageFormat format, PreviewSteps& preview)
{
    writeImageFile(ws, utf8Path, format);
    ws.RefreshPict(preview);
}

} // namespace pelvoran
