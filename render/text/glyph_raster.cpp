/*
 * Turns a glyph into grey coverage, or into a stored outline when the coverage would be too large,
 * and later blends either kind into a window of pixels. rasteriseGlyph() needs the face with its
 * size set; the image it returns owns its data, so blendGlyph() works without the face. Drawing
 * uses 64-bit strip coordinates with rows counted downward, while glyph-local rows count upward
 * from the baseline, so each path flips them once. Everything is clipped to the target's window
 * before a pixel address is formed.
 */
#include "render/text/glyph_raster.h"

#include "render/text/coverage_blend.h"
#include "render/text/saturating.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <climits>

namespace pelvoran::text {
namespace {

// FreeType's own oblique factor (FT_GlyphSlot_Oblique): x += 0.2126 y, in 16.16.
constexpr FT_Fixed kSlant = 0x0366A;
// Spans give x as a short: the clipped window is rendered in pieces no wider than this.
constexpr std::int64_t kWidestPiece = 16384;

// The stride counts pixels, not bytes. With the origin at (100, 50) and a stride of 640, pixel
// (103, 52) is at 2 * 640 + 3 = 1283. Nothing is checked here: callers clip first.
Pixel* pixelAt(const PixelTarget& target, std::int64_t x, std::int64_t y)
{
    return target.pixels + (y - target.originY) * target.stride + (x - target.originX);
}

// The window, as half-open strip coordinates.
struct Window {
    std::int64_t left, top, right, bottom;
};

// Widening before the addition keeps the right and bottom edges from overflowing int. A negative
// size counts as 0 and gives an empty window, in which nothing is drawn.
Window windowOf(const PixelTarget& target)
{
    return {target.originX, target.originY, std::int64_t{target.originX} + std::max(target.width, 0),
            std::int64_t{target.originY} + std::max(target.height, 0)};
}

// What blendSpans() needs to place one piece; it lives on the stack for a single
// FT_Outline_Render() call.
struct SpanSink {
    const PixelTarget* target;
    Window window;
    std::int64_t x0;     // strip column of span x 0
    std::int64_t topRow; // strip row of raster row 0; raster rows count upward
    Pixel colour;
};

void blendSpans(int y, int count, const FT_Span* spans, void* user)
{
    const auto& sink = *static_cast<const SpanSink*>(user);
    // Raster row y covers y..y+1 above the piece's bottom: strip row topRow - y.
    const std::int64_t row = sink.topRow - y;
    if (row < sink.window.top || row >= sink.window.bottom)
        return;
    for (int i = 0; i < count; ++i) {
        const std::int64_t from = std::max(sink.x0 + spans[i].x, sink.window.left);
        const std::int64_t to = std::min(sink.x0 + spans[i].x + spans[i].len, sink.window.right);
        // An empty range may lie outside the window, so no address is computed for it.
        Pixel* p = from < to ? pixelAt(*sink.target, from, row) : nullptr;
        for (std::int64_t x = from; x < to; ++x, ++p)
            *p = blendCoverage(*p, sink.colour, spans[i].coverage);
    }
}

// The outline glyph's part inside the window, rendered straight into the target. The clip
// box leaves the coverage of every pixel inside it as an unclipped rendering gives it.
void renderOutlineClipped(const PixelTarget& target, const GlyphImage& glyph, std::int64_t penX,
                          std::int64_t baselineY, Pixel colour, const Window& window)
{
    // Glyph-local columns and rows (counted up from the baseline) that the window shows.
    const std::int64_t colFrom = std::max<std::int64_t>(glyph.left, saturatingSub(window.left, penX));
    // With the pen at -500, a window of columns 0 to 800 and a glyph of left -2 and width 3000,
    // the columns to render are 500 to 1300.
    const std::int64_t colTo = std::min<std::int64_t>(std::int64_t{glyph.left} + glyph.width, saturatingSub(window.right, penX));
    // Strip row r shows the glyph-local row baselineY - 1 - r.
    const std::int64_t rowFrom = std::max<std::int64_t>(std::int64_t{glyph.top} - glyph.rows, saturatingSub(baselineY, window.bottom));
    // For a baseline at 1000, window rows 0 to 600 and a glyph from row -500 up to 2500, local
    // rows 400 to 1000 remain; row 400 lands on strip row 599 and row 999 on strip row 0.
    const std::int64_t rowTo = std::min<std::int64_t>(glyph.top, saturatingSub(baselineY, window.top));
    if (colFrom >= colTo || rowFrom >= rowTo)
        return;
    // The image is const and may be shared, so the points are shifted in a copy, and each piece
    // starts again from the originals.
    std::vector<FT_Vector> moved(glyph.points.size());
    for (std::int64_t pieceFrom = colFrom; pieceFrom < colTo; pieceFrom += kWidestPiece) {
        // A visible width of 40000 is drawn as pieces of 16384, 16384 and 7232 columns.
        const std::int64_t pieceTo = std::min(colTo, pieceFrom + kWidestPiece);
        // Whole-pixel translation: the piece's bottom-left corner becomes the raster origin.
        for (std::size_t i = 0; i < moved.size(); ++i)
            moved[i] = {glyph.points[i].x - pieceFrom * 64, glyph.points[i].y - rowFrom * 64};
        // The outline only borrows the vectors' memory. The casts serve FreeType's non-const
        // fields; rendering reads them without writing.
        FT_Outline outline{};
        outline.n_contours = static_cast<short>(glyph.contours.size());
        outline.n_points = static_cast<short>(moved.size());
        outline.points = moved.data();
        outline.tags = const_cast<char*>(glyph.tags.data());
        outline.contours = const_cast<short*>(glyph.contours.data());
        outline.flags = glyph.outlineFlags;
        SpanSink sink{&target, window, saturatingAdd(penX, pieceFrom), baselineY - rowFrom - 1, colour};
        FT_Raster_Params params{};
        params.source = &outline;
        // Direct mode sends spans to the callback instead of filling a bitmap, and the clip flag
        // makes FreeType honour clip_box, which is in whole pixels, not 26.6.
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = blendSpans;
        params.user = &sink;
        params.clip_box = {0, 0, static_cast<FT_Pos>(pieceTo - pieceFrom), static_cast<FT_Pos>(rowTo - rowFrom)};
        FT_Outline_Render(freetypeLibrary(), &outline, &params);
    }
}

} // namespace

// The styles are applied in place to the outline in the face's glyph slot, which the next load
// overwrites. No other thread may use the face meanwhile, and whatever is kept has to be copied
// out.
GlyphImage rasteriseGlyph(FT_Face face, std::uint32_t glyph, GlyphStyle style, std::size_t largestCoverage)
{
    GlyphImage image;
    // Light hinting snaps vertically only; embedded bitmaps would differ from the outlines.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return image;
    FT_GlyphSlot slot = face->glyph;
    // A space has an outline without points and ends here with an empty image, which blendGlyph()
    // ignores.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0)
        return image;
    FT_Outline& outline = slot->outline;
    if (style.embolden) {
        // In 26.6 units: 64, one pixel, at 24 ppem and 32, half a pixel, at 12. Emboldening comes
        // before the shear, so the slant acts on the thickened shape.
        const FT_Pos strength = FT_Pos{face->size->metrics.y_ppem} * 64 / 24;
        FT_Outline_EmboldenXY(&outline, strength, strength);
    }
    if (style.slant) {
        // The baseline stays put: a point 640 units (10 pixels) above it moves about 136 units to
        // the right, and one below it moves left.
        FT_Matrix shear{0x10000, kSlant, 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    FT_BBox box{};
    // The control box also encloses off-curve points, so it can be larger than the ink but does
    // not cut it off.
    FT_Outline_Get_CBox(&outline, &box);
    // Edges snap outward to whole pixels, negative ones too: xMin -70 becomes -128 and xMax 130
    // becomes 192, giving left = -2 and width = 5.
    const FT_Pos xMin = box.xMin & ~FT_Pos{63};
    const FT_Pos yMin = box.yMin & ~FT_Pos{63};
    const FT_Pos xMax = (box.xMax + 63) & ~FT_Pos{63};
    const FT_Pos yMax = (box.yMax + 63) & ~FT_Pos{63};
    // Drops boxes without area and keeps width and rows within int for the casts below.
    if (xMin >= xMax || yMin >= yMax || (xMax - xMin) / 64 > INT_MAX / 2 || (yMax - yMin) / 64 > INT_MAX / 2)
        return image;
    image.left = static_cast<int>(xMin / 64);
    image.top = static_cast<int>(yMax / 64);
    image.width = static_cast<int>((xMax - xMin) / 64);
    image.rows = static_cast<int>((yMax - yMin) / 64);

    const auto coverageBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.rows);
    // 2048 × 2048 is exactly the default limit and is still kept as coverage. An outline image
    // keeps its box too, since clipping needs it, and its points stay relative to the pen.
    if (coverageBytes > largestCoverage) {
        image.keptAsOutline = true;
        image.points.assign(outline.points, outline.points + outline.n_points);
        image.tags.assign(outline.tags, outline.tags + outline.n_points);
        image.contours.assign(outline.contours, outline.contours + outline.n_contours);
        image.outlineFlags = outline.flags;
        return image;
    }
    // Rendering adds only the covered spans and does not clear the buffer, so it must start at
    // zero.
    image.coverage.assign(coverageBytes, 0);
    // The bitmap begins at (0, 0), so the box's bottom-left corner is moved there; left and top
    // remember the shift.
    FT_Outline_Translate(&outline, -xMin, -yMin);
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(image.rows);
    bitmap.width = static_cast<unsigned>(image.width);
    bitmap.pitch = image.width; // top row first
    bitmap.buffer = image.coverage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(freetypeLibrary(), &outline, &bitmap);
    return image;
}

void blendGlyph(const PixelTarget& target, const GlyphImage& glyph, std::int64_t penX, std::int64_t baselineY,
                Pixel colour)
{
    if (target.pixels == nullptr || glyph.width <= 0 || glyph.rows <= 0)
        return;
    const Window window = windowOf(target);
    // Must come before the coverage is addressed, which is empty for such a glyph.
    if (glyph.keptAsOutline) {
        renderOutlineClipped(target, glyph, penX, baselineY, colour, window);
        return;
    }
    const std::int64_t left = saturatingAdd(penX, glyph.left);
    const std::int64_t top = saturatingSub(baselineY, glyph.top);
    const std::int64_t from = std::max(left, window.left);
    const std::int64_t to = std::min(saturatingAdd(left, glyph.width), window.right);
    const std::int64_t rowFrom = std::max(top, window.top);
    const std::int64_t rowTo = std::min(saturatingAdd(top, glyph.rows), window.bottom);
    if (from >= to || rowFrom >= rowTo)
        return;
    for (std::int64_t row = rowFrom; row < rowTo; ++row) {
        // Skips what was clipped at the top and left. For a glyph 10 wide at left -3 and top -2 in
        // a window starting at (0, 0), the first byte read is 2 * 10 + 3 = 23, and 7 columns are
        // blended.
        const std::uint8_t* coverage = glyph.coverage.data() + (row - top) * glyph.width + (from - left);
        blendCoverageRow(pixelAt(target, from, row), coverage, static_cast<std::size_t>(to - from), colour);
    }
}

// Overwrites instead of blending, with the top byte of each pixel set to 0xFF whatever `colour`
// holds there. Zero or negative rows, or right <= left, draw nothing.
void fillLines(const PixelTarget& target, std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t rows,
               Pixel colour)
{
    if (target.pixels == nullptr)
        return;
    const Window window = windowOf(target);
    const std::int64_t from = std::max(left, window.left);
    const std::int64_t to = std::min(right, window.right);
    const std::int64_t rowFrom = std::max(top, window.top);
    const std::int64_t rowTo = std::min(saturatingAdd(top, rows), window.bottom);
    for (std::int64_t row = rowFrom; row < rowTo && from < to; ++row)
        std::fill(pixelAt(target, from, row), pixelAt(target, to, row), 0xFF000000u | colour);
}

} // namespace pelvoran::text
