#include "commands/streamed_export.h"

#include "files/bmp_writer.h"
#include "files/image_view.h"
#include "files/jpeg_writer.h"
#include "files/output_file.h"
#include "files/png_encoder.h"

#include <vector>

namespace pelvoran {

StreamedExport::StreamedExport(std::string utf8Path, ImageFormat format) : path_(std::move(utf8Path)), format_(format) {}

bool StreamedExport::streams(ImageFormat format)
{
    return format == ImageFormat::Png || format == ImageFormat::Jpeg || format == ImageFormat::Bmp;
}

void StreamedExport::read(const RasterSurface& result, FinishedRows& rows)
{
    OutputFile file(path_);
    int ready = 0;
    bool failed = false;
    std::vector<Pixel> blank; // what the encoder reads once the drawing has failed
    ImageView view = viewOf(result);
    view.pixelRow = [&](int y) -> const Pixel* {
        while (y >= ready && !failed) {
            ready = rows.rowsAfter(ready);
            failed = ready < 0;
        }
        if (failed) {
            blank.resize(static_cast<std::size_t>(result.width()));
            return blank.data();
        }
        return result.scanLine(y);
    };
    if (!view.empty()) {
        if (format_ == ImageFormat::Png) {
            writeTruecolorPng(view, file);
        } else if (format_ == ImageFormat::Bmp) {
            writeBmpFromTheTop(view, file);
        } else {
            const std::vector<std::uint8_t> bytes = encodeJpeg(view);
            if (!failed)
                file.write(bytes.data(), bytes.size());
        }
    }
    if (failed || rows.rowsAfter(-1) < 0)
        return; // the drawing's error is reported; the temporary goes with `file`
    file.commit();
    wrote_ = true;
}

} // namespace pelvoran
