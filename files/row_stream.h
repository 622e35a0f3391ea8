// How an image type is written while its strip is still drawn: work on finished rows beside
// the drawing (rowsReduced, on the drawing's threads), then the file from the rows as they come
// (write, on the reader's thread). Each streamed type of kImageFormats makes its own.
#pragma once

#include "files/image_view.h"
#include "render/raster_surface.h"

namespace pelvoran {

class OutputFile;

class RowStream {
public:
    virtual ~RowStream() = default;
    // Called on the drawing's threads, on several at once, once the result rows
    // [firstRow, firstRow + rows) are complete and before write() takes them; it may come
    // before write() has begun.
    virtual void rowsReduced(const RasterSurface& /*result*/, int /*firstRow*/, int /*rows*/) {}
    // Writes `view`'s rows into `file`. view.pixelRow waits for its row; once the drawing has
    // failed it sets `drawingFailed` and gives blank rows, and nothing more need be written.
    virtual void write(const ImageView& view, OutputFile& file, const bool& drawingFailed) = 0;
};

} // namespace pelvoran
