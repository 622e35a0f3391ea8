/*
 * Encodes an image while it is still being drawn: the encoder pulls each row through a callback
 * that waits until that row is finished. The file is committed only when the drawing did not fail.
 */
#include "commands/streamed_export.h"

#include "files/image_view.h"
#include "files/output_file.h"

#include <vector>

namespace pelvoran {

StreamedExport::StreamedExport(std::string utf8Path, ImageFormat format) : path_(std::move(utf8Path)), format_(format) {}

bool StreamedExport::streams(ImageFormat format) { return imageFormatInfo(format).writeRows != nullptr; }

void StreamedExport::read(const RasterSurface& result, FinishedRows& rows)
{
    OutputFile file(path_);
    int ready = 0;
    bool failed = false;
    std::vector<Pixel> blank; // what the encoder reads once the drawing has failed
    ImageView view = viewOf(result);
    view.pixelRow = [&](int y) -> const Pixel* {
        // `ready` counts finished rows from the top: at 16, row 15 is returned at once and row 16
        // waits.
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
    if (!view.empty())
        imageFormatInfo(format_).writeRows(view, file, failed);
    // An empty view asks for no row, so `failed` stays false and only this call can report the
    // failure.
    if (failed || rows.rowsAfter(-1) < 0)
        return; // the drawing's error is reported; the temporary goes with `file`
    file.commit();
    wrote_ = true;
}

} // namespace pelvoran
