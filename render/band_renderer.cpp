#include "render/band_renderer.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "render/supersampling.h"
#include "render/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <thread>

namespace pelvoran {
namespace {

// About this much work image a piece: small enough to stay in the cache while it is drawn and
// reduced, large enough that each tile's calls are made for many rows at once.
constexpr std::int64_t kPieceBytes = std::int64_t{2} << 20;
// The pieces being drawn at one time hold at most this much memory.
constexpr std::int64_t kPiecesInFlightBytes = std::int64_t{16} << 20;
// Below this many work pixels a piece per thread gains less than starting the thread costs.
constexpr std::int64_t kPixelsPerThread = std::int64_t{1} << 20;
// A strip too wide for k rows in one piece is cut into columns, its bands this tall at most, so
// that a piece holds few tiles and each tile is drawn in few pieces.
constexpr int kWideBandRows = 256;
// With a reader beside the drawing, a wide strip's bands are this many result rows, so that
// the reader can start on the first rows while the others are drawn.
constexpr int kStreamedWideBandResultRows = 4;

int roundUpTo(std::int64_t value, int k)
{
    return static_cast<int>(std::clamp<std::int64_t>((value + k - 1) / k * k, k, INT_MAX / k * k));
}

struct PieceGrid {
    int rows = 0;    // a band's rows, a multiple of k
    int columns = 0; // a piece's columns, a multiple of k
    int bands = 0;
    int piecesPerBand = 0;
};

PieceGrid pieceGrid(int workColumns, int workRows, int k, const BandOptions& options, bool streamed)
{
    PieceGrid grid;
    const std::int64_t rowBytes = std::int64_t{workColumns} * 4;
    if (options.bandRows > 0 || options.bandColumns > 0) {
        grid.rows = options.bandRows > 0 ? roundUpTo(options.bandRows, k) : workRows;
        grid.columns = options.bandColumns > 0 ? roundUpTo(options.bandColumns, k) : workColumns;
    } else if (rowBytes * k <= kPieceBytes) {
        // Whole rows: as many blocks of k rows as come nearest to kPieceBytes.
        const std::int64_t blockRowBytes = rowBytes * k;
        grid.rows = k * static_cast<int>(std::clamp<std::int64_t>((kPieceBytes + blockRowBytes / 2) / blockRowBytes, 1, 1 << 20));
        grid.columns = workColumns;
    } else {
        grid.rows = roundUpTo(std::min(workRows, streamed ? kStreamedWideBandResultRows * k : kWideBandRows), k);
        grid.columns = roundUpTo(kPieceBytes / 4 / grid.rows, k);
    }
    grid.rows = std::min(grid.rows, roundUpTo(workRows, k));
    grid.columns = std::min(grid.columns, workColumns);
    grid.bands = static_cast<int>((std::int64_t{workRows} + grid.rows - 1) / grid.rows);
    grid.piecesPerBand = static_cast<int>((std::int64_t{workColumns} + grid.columns - 1) / grid.columns);
    return grid;
}

// How many threads draw the pieces: as the options say, or by the strip's size and the memory
// the pieces in flight may hold; never more than there are pieces.
int threadCount(const BandOptions& options, const PieceGrid& grid, int workColumns, int workRows, bool streamed)
{
    const std::int64_t pieces = std::int64_t{grid.bands} * grid.piecesPerBand;
    const std::int64_t pieceBytes = std::int64_t{grid.rows} * grid.columns * 4;
    int threads = options.threads;
    if (threads <= 0) {
        const std::int64_t byPixels = std::int64_t{workColumns} * workRows / kPixelsPerThread;
        const std::int64_t byMemory = kPiecesInFlightBytes / pieceBytes;
        // A reader beside the drawing keeps a core of its own: its encoder is the slower part,
        // and every band it waits for delays the file.
        const int cores = streamed ? std::max(availableThreads() - 1, 1) : availableThreads();
        threads = static_cast<int>(std::clamp<std::int64_t>(std::min(byPixels, byMemory), 1, cores));
    }
    return static_cast<int>(std::min<std::int64_t>(threads, pieces));
}

// Draws piece p of the grid into `band` and reduces it into its part of the result.
void drawPiece(const StripDrawing& strip, int k, RasterSurface& result, const PieceGrid& grid, std::int64_t p,
               int workRows, int firstColumn, int workColumns, const std::vector<TileColumns>* columns,
               RasterSurface& band, ReductionRows& sums)
{
    const int top = static_cast<int>(p / grid.piecesPerBand) * grid.rows;
    const int rows = std::min(grid.rows, workRows - top);
    const int offset = static_cast<int>(p % grid.piecesPerBand) * grid.columns;
    const int width = std::min(grid.columns, workColumns - offset);
    const int left = firstColumn + offset;
    band.recreate(width, rows);
    band.setRowOrigin(top);
    band.setColumnOrigin(left);
    drawStripRows(strip, band, columns);
    reducePiece(band, top, rows, left, width, k, result, sums);
}

// Draws and reduces the work columns [firstColumn, firstColumn + workColumns) of every row
// (both multiples of k); `known`, when given, holds every tile's columns. With `finished`
// (and its `reader`), each band is announced once its rows are complete.
void drawPieces(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options, FinishedRows* finished,
                ResultReader* reader, int firstColumn, int workColumns, const std::vector<TileColumns>* known)
{
    if (workColumns <= 0 || result.height() == 0) {
        if (finished)
            finished->start(0, 1);
        return;
    }
    // Only complete blocks reach the result.
    const int workRows = result.height() * k;
    const PieceGrid grid = pieceGrid(workColumns, workRows, k, options, finished != nullptr);
    const std::int64_t pieces = std::int64_t{grid.bands} * grid.piecesPerBand;
    const int threads = threadCount(options, grid, workColumns, workRows, finished != nullptr);

    // A piece of a wide strip, or of a few columns of it, draws only the tiles that reach its
    // columns.
    std::vector<TileColumns> tileColumns;
    if (grid.piecesPerBand > 1 && !known) {
        RasterSurface scratch;
        tileColumns = tileColumnsOf(strip, scratch);
    }
    const std::vector<TileColumns>* columns = known ? known : grid.piecesPerBand > 1 ? &tileColumns : nullptr;

    if (finished)
        finished->start(grid.bands, grid.rows / k);
    // A band's result rows are complete once its last piece is reduced.
    const std::unique_ptr<std::atomic<int>[]> piecesLeft(new std::atomic<int>[static_cast<std::size_t>(grid.bands)]);
    for (int b = 0; b < grid.bands; ++b)
        piecesLeft[static_cast<std::size_t>(b)] = grid.piecesPerBand;

    std::atomic<std::int64_t> nextPiece{0};
    try {
        runOnThreads(threads, [&] {
            RasterSurface band;
            ReductionRows sums;
            try {
                for (std::int64_t p = nextPiece++; p < pieces; p = nextPiece++) {
                    const int b = static_cast<int>(p / grid.piecesPerBand);
                    const int top = b * grid.rows;
                    drawPiece(strip, k, result, grid, p, workRows, firstColumn, workColumns, columns, band, sums);
                    if (--piecesLeft[static_cast<std::size_t>(b)] == 0 && finished) {
                        const int firstRow = top / k;
                        reader->rowsReduced(result, firstRow, std::min(grid.rows / k, result.height() - firstRow));
                        finished->bandDone(b);
                    }
                }
            } catch (...) {
                nextPiece = pieces; // the others stop after their piece
                throw;
            }
        });
    } catch (...) {
        if (finished)
            finished->fail();
        throw;
    }
}

} // namespace

void checkStripSize(int width, int height, int k)
{
    const std::int64_t resultWidth = std::max(width, 0) / k;
    const std::int64_t resultHeight = std::max(height, 0) / k;
    if (resultWidth > 0 && resultHeight > RasterSurface::byteLimit() / 4 / resultWidth)
        throw SystemError(messages::imageTooLargeToDraw(width, height));
}

void drawReducedStrip(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options,
                      ResultReader* reader)
{
    if (!reader) {
        drawPieces(strip, k, result, options, nullptr, nullptr, 0, result.width() * k, nullptr);
        return;
    }
    FinishedRows finished;
    std::exception_ptr readerFailure;
    std::thread readerThread([&] {
        try {
            reader->read(result, finished);
        } catch (...) {
            readerFailure = std::current_exception();
        }
    });
    try {
        drawPieces(strip, k, result, options, &finished, reader, 0, result.width() * k, nullptr);
    } catch (...) {
        finished.fail(); // also when the drawing stopped before its first band
        readerThread.join();
        throw;
    }
    readerThread.join();
    if (readerFailure)
        std::rethrow_exception(readerFailure);
}

void redrawReducedColumns(const StripDrawing& strip, int k, RasterSurface& result, const BandOptions& options,
                          int firstColumn, int endColumn, const std::vector<TileColumns>& columns)
{
    const int first = std::max(firstColumn, 0) / k * k;
    const int end = std::min(endColumn, result.width() * k);
    if (first < end)
        drawPieces(strip, k, result, options, nullptr, nullptr, first, roundUpTo(end - first, k), &columns);
}

} // namespace pelvoran
