/*
 * Writes the last render without its background. For PNG, coverageOf draws the coverage and hands
 * it to the stream's read, which runs the encoder; each row the encoder asks for is held back
 * until the drawing has finished it, then made from the ordinary picture, the coverage and the
 * background colour. SVG goes to its ordinary writer.
 */
#include "commands/transparent_export.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/image_view.h"
#include "files/output_file.h"
#include "files/png_encoder.h"
#include "render/transparent_result.h"

#include <vector>

namespace pelvoran {
namespace {

// Encodes the RGBA rows while the coverage is still drawn: each row as soon as its coverage is
// complete, beside the drawing, as the ordinary PNG export streams its rows.
class TransparentPngStream final : public ResultReader {
public:
    TransparentPngStream(const RasterSurface& ordinary, ColorValue background, ByteSink& output)
        : ordinary_(ordinary), background_(background), output_(output)
    {
    }

    void read(const RasterSurface& coverage, FinishedRows& rows) override
    {
        int ready = 0;
        bool failed = false;
        std::vector<Pixel> row(static_cast<std::size_t>(ordinary_.width()));
        ImageView view = viewOf(ordinary_);
        view.pixelRow = [&](int y) -> const Pixel* {
            // rowsAfter takes the count of rows known so far and gives the new one, negative when
            // the drawing failed. If row 5 is wanted and the count goes 0, 4, 8, the loop asks
            // twice, and rows 6 and 7 need no asking. The flag has to end the loop, since y is
            // above any negative count.
            while (y >= ready && !failed) {
                ready = rows.rowsAfter(ready);
                failed = ready < 0;
            }
            if (!failed) // else the drawing's error is reported and the file dropped
                straightRow(ordinary_.scanLine(y), coverage.scanLine(y), ordinary_.width(), background_, row.data());
            return row.data();
        };
        writeRgbaPng(view, output_);
    }

private:
    const RasterSurface& ordinary_;
    ColorValue background_;
    ByteSink& output_;
};

} // namespace

bool takesTransparency(ImageFormat format) { return format == ImageFormat::Png || format == ImageFormat::Svg; }

void checkTakesTransparency(ImageFormat format)
{
    if (!takesTransparency(format))
        throw SystemError(messages::noTransparencyInFormat(format == ImageFormat::Bmp ? "BMP" : "JPEG"));
}

void writeTransparentImageFile(const StripRenderer& renderer, const std::string& path, ImageFormat format)
{
    // Checked before any file is opened, so a refused format leaves the path alone.
    checkTakesTransparency(format);
    if (format != ImageFormat::Png) {
        imageFormatInfo(format).write(renderer, path);
        return;
    }
    const RasterSurface& ordinary = renderer.resultBitmap();
    OutputFile file(path);
    // An image without pixels skips the drawing and the encoder, but its empty file is still
    // committed.
    if (ordinary.width() > 0 && ordinary.height() > 0) {
        TransparentPngStream stream(ordinary, renderer.lastDrawing().background, file);
        coverageOf(renderer.lastDrawing(), renderer.lastFactor(), {}, &stream);
    }
    file.commit();
}

} // namespace pelvoran
