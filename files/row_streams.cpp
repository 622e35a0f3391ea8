// The row streams of the BMP, PNG and JPEG rows of kImageFormats.
#include "document/messages.h"
#include "document/system_error.h"
#include "files/bmp_writer.h"
#include "files/image_format.h"
#include "files/jpeg_writer.h"
#include "files/output_file.h"
#include "files/png_encoder.h"
#include "files/row_stream.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace pelvoran {
namespace {

// Each few rows go to their place in the file as they come, bottom row first in the file.
class BmpRowStream final : public RowStream {
public:
    void write(const ImageView& view, OutputFile& file, const bool&) override { writeBmpFromTheTop(view, file); }
};

// The filtered rows are held whole, so only up to this size are they made beside the drawing;
// the reader filters a larger image itself, a few rows at a time.
constexpr std::size_t kFilteredBytesBeside = std::size_t{32} << 20;

bool filtersBeside(int width, int height)
{
    return truecolorPngRowBytes(width) * static_cast<std::size_t>(height) <= kFilteredBytesBeside;
}

// The rows are filtered on the drawing's threads, so that the reader's thread only compresses.
class PngRowStream final : public RowStream {
public:
    void rowsReduced(const RasterSurface& result, int firstRow, int rows) override
    {
        if (!filtersBeside(result.width(), result.height()))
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

    void write(const ImageView& view, OutputFile& file, const bool& drawingFailed) override
    {
        if (!filtersBeside(view.width, view.height)) {
            writeTruecolorPng(view, file);
            return;
        }
        const std::size_t stride = truecolorPngRowBytes(view.width);
        std::vector<std::uint8_t> blank;
        writeFilteredTruecolorPng(view.width, view.height, [&](int y) -> const std::uint8_t* {
            view.pixelRow(y); // waits for the row and its filtered bytes
            if (drawingFailed) {
                blank.resize(stride);
                return blank.data();
            }
            return filtered_.get() + stride * static_cast<std::size_t>(y);
        }, file);
    }

private:
    std::once_flag filteredMade_;
    std::unique_ptr<std::uint8_t[]> filtered_; // every row as the compressor takes it
};

class JpegRowStream final : public RowStream {
public:
    void write(const ImageView& view, OutputFile& file, const bool& drawingFailed) override
    {
        // The whole image is encoded before any byte is written: a failed drawing writes none.
        const std::vector<std::uint8_t> bytes = encodeJpeg(view);
        if (!drawingFailed)
            file.write(bytes.data(), bytes.size());
    }
};

} // namespace

std::unique_ptr<RowStream> makeBmpRowStream() { return std::make_unique<BmpRowStream>(); }
std::unique_ptr<RowStream> makePngRowStream() { return std::make_unique<PngRowStream>(); }
std::unique_ptr<RowStream> makeJpegRowStream() { return std::make_unique<JpegRowStream>(); }

} // namespace pelvoran
