// Draws a supersampled strip in pieces (bands of rows, cut into columns when the strip is very
// wide) and reduces each piece into its part of the result while the piece is still in the
// cache, on several threads for a large strip. The bytes do not depend on the piece sizes or
// on the number of threads.
#pragma once

#include "render/finished_rows.h"
#include "render/strip_drawing.h"

namespace pelvoran {

struct BandOptions {
    int threads = 0;     // 0: by the strip's size, up to availableThreads()
    int bandRows = 0;    // 0: by the strip's size; otherwise rounded up to a multiple of k
    int bandColumns = 0; // 0: by the strip's size; otherwise rounded up to a multiple of k
};

// Takes the result's rows from the top while the later bands are still drawn, on a thread of
// its own: an encoder that writes the image as it is made.
class ResultReader {
public:
    virtual ~ResultReader() = default;
    // `result` is sized; its rows [0, n) may be read once rows.rowsAfter() has returned n.
    // When rowsAfter() returns -1 the drawing failed and the reader should stop.
    virtual void read(const RasterSurface& result, FinishedRows& rows) = 0;
    // Called on the drawing's threads once the result rows [firstRow, firstRow + rows) are
    // complete, before read() may take them: work on those rows alone (a PNG row filter) is
    // done here, beside the other bands, and off the reader's thread.
    virtual void rowsReduced(const RasterSurface& /*result*/, int /*firstRow*/, int /*rows*/) {}
};

// Throws the SystemError of a surface too large to draw when the strip, width x height work
// pixels, cannot be drawn at k: its result would exceed RasterSurface::byteLimit(). The pieces
// in flight, which never hold the whole work image, add at most a few tens of MiB.
void checkStripSize(int width, int height, int k);

// Fills `result`, already sized (strip.width div k) x (strip.height div k), with the reduced
// work image (k = 1: the work image itself). With a reader, the reader runs beside the
// drawing; a drawing error is thrown before the reader's, and either is thrown once both have
// ended.
void drawReducedStrip(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options,
                      ResultReader* reader = nullptr);

// Draws again only the work columns [firstColumn, endColumn) of the result's strip, widened to
// whole blocks and cut at the result's complete blocks, over the pixels `result` holds; the
// rest stays. `columns` is every tile's (tileColumnsOf), so that a piece draws only the tiles
// that reach it. Those pixels then equal a whole drawReducedStrip's.
void redrawReducedColumns(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options,
                          int firstColumn, int endColumn, const std::vector<TileColumns>& columns);

} // namespace pelvoran
