#include "commands/streamed_export.h"

#include "document/messages.h"
#include "document/system_error.h"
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

namespace {

// The filtered rows are held whole, so only up to this size are they made beside the drawing;
// the reader filters a larger image itself, a few rows at a time.
constexpr std::size_t kFilteredBytesBeside = std::size_t{32} << 20;

bool filtersBeside(const RasterSurface& result)
{
    return truecolorPngRowBytes(result.width()) * static_cast<std::size_t>(result.height()) <= kFilteredBytesBeside;
}

} // namespace

void StreamedExport::rowsReduced(const RasterSurface& result, int firstRow, int rows)
{
    if (format_ != ImageFormat::Png || !filtersBeside(result))
        return;
    const std::size_t stride = truecolorPngRowBytes(result.width());
    std::call_once(filteredMade_, [&] {
        try {
            filtered_ = std::make_unique_for_overwrite<std::uint8_t[]>(stride * static_cast<std::size_t>(result.height()));
        } catch (const std::exception&) {
            throw SystemError(messages::kOutOfResources);
        }
    });
    for (int y = firstRow; y < firstRow + rows; ++y)
        filterTruecolorPngRow(result.scanLine(y), result.width(), filtered_.get() + stride * static_cast<std::size_t>(y));
}

void StreamedExport::read(const RasterSurface& result, FinishedRows& rows)
{
    OutputFile file(path_);
    int ready = 0;
    bool failed = false;
    std::vector<Pixel> blank; // what the encoder reads once the drawing has failed
    const auto waitForRow = [&](int y) {
        while (y >= ready && !failed) {
            ready = rows.rowsAfter(ready);
            failed = ready < 0;
        }
        if (failed)
            blank.resize(truecolorPngRowBytes(result.width()));
        return !failed;
    };
    ImageView view = viewOf(result);
    view.pixelRow = [&](int y) -> const Pixel* { return waitForRow(y) ? result.scanLine(y) : blank.data(); };
    if (!view.empty()) {
        if (format_ == ImageFormat::Png && !filtersBeside(result)) {
            writeTruecolorPng(view, file);
        } else if (format_ == ImageFormat::Png) {
            const std::size_t stride = truecolorPngRowBytes(result.width());
            writeFilteredTruecolorPng(result.width(), result.height(), [&](int y) -> const std::uint8_t* {
                return waitForRow(y) ? filtered_.get() + stride * static_cast<std::size_t>(y)
                                     : reinterpret_cast<const std::uint8_t*>(blank.data());
            }, file);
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
