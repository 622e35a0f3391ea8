// The PNG and JPEG export of a render that is still drawing: the rows are encoded into the
// file as the bands finish, beside the drawing, so that the compressor does not wait for the
// whole image. The bytes are those of writeImageFile after the render.
#pragma once

#include "files/image_format.h"
#include "render/band_renderer.h"

#include <string>

namespace pelvoran {

class StreamedExport final : public ResultReader {
public:
    StreamedExport(std::string utf8Path, ImageFormat format);

    // The formats with a row writer (PNG and JPEG) are written as they are drawn; the others
    // after the render.
    static bool streams(ImageFormat format);

    // Opens the output file, writes the rows as they come and commits the file once every row
    // is in. When the drawing fails it stops and leaves the previous file as it was.
    void read(const RasterSurface& result, FinishedRows& rows) override;

    // The file was committed.
    bool wrote() const { return wrote_; }

private:
    std::string path_;
    ImageFormat format_;
    bool wrote_ = false;
};

} // namespace pelvoran
