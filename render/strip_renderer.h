// The render of the whole tile document into one strip: the measuring pass, the drawing pass
// with the SVG element lines collected on the way, and the supersampled work image drawn and
// reduced into the result bitmap band by band. render() is the refresh, RefreshPict.
#pragma once

#include "document/tile_document.h"
#include "render/band_renderer.h"
#include "render/preview_steps.h"
#include "render/raster_surface.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pelvoran {

class StripRenderer {
public:
    // Renders the document. Throws SystemError on a value that cannot be read or a strip that
    // cannot be drawn; what was done before stays done (the result bitmap keeps the previous
    // image, the element lines and the sizes hold what the failing pass had reached).
    //
    // After a render with the same settings, font and anti-aliasing and the same strip height,
    // only what the tiles' changes reach is drawn again: the tiles from the first changed one
    // on are placed again (up to the first one that stays where it was), and the result's
    // columns from where the first change reaches (its left neighbour's shared frame
    // included) to the end of the strip, or to the last changed tile when the width stays,
    // are drawn and reduced again. The result, the element lines and the sizes are those of a
    // whole render, byte for byte. Any other change, or a negative frame width, renders the
    // whole strip.
    void render(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                AntialiasMode mode, PreviewSteps& preview);

    // The result's columns [first, second) that the last render changed (the whole width
    // after a whole render, nothing when no tile changed); every row of them may have
    // changed, the other columns hold the pixels they held before.
    std::pair<int, int> lastChangedColumns() const { return changedColumns_; }
    // The last render drew the whole strip.
    bool lastRenderWasWhole() const { return lastWasWhole_; }
    // The next render draws the whole strip (for tests and benchmarks that compare).
    void forgetLastRender() { keptValid_ = false; }

    const RasterSurface& resultBitmap() const { return result_; }
    // CP932 element lines of the last render, in drawing order.
    const std::vector<std::string>& svgLines() const { return svgLines_; }
    // The strip's size in work pixels, before the reduction.
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }

    // What the last successful render drew, in work pixels (each tile's box, in tile order),
    // and its supersampling factor: result pixel (x, y) covers work pixels from (x, y) times it.
    const StripDrawing& lastDrawing() const { return lastDrawing_; }
    int lastFactor() const { return lastFactor_; }

    // How the work image is divided into bands and threads; the bytes are the same for all.
    void setBandOptions(const BandOptions& options) { bandOptions_ = options; }
    // A reader that takes the result's rows while the next renders draw them (null: none).
    void setResultReader(ResultReader* reader) { resultReader_ = reader; }

    // The work image of the last successful render (the strip, ImageWidth x ImageHeight
    // clipped at 0) drawn whole on one surface. The render itself never holds it: it draws
    // bands of it. For tests and benchmarks.
    RasterSurface wholeWorkImage() const;

private:
    // One tile as the last render read, measured and placed it.
    struct KeptTile {
        TileValues entries;
        int points = 0;
        TileShape shape = TileShape::Rectangle;
        std::int32_t TW = 0, TH = 0;
        std::int32_t height = 0; // the tile height
        std::int32_t x = 0;      // its cell's left edge
    };

    // The working state of a whole render and of a render of changes, defined with the render.
    struct WholePass;
    struct ChangePass;

    void renderWhole(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                     AntialiasMode mode);
    // Draws the strip into a new result, which replaces the old one, and makes it the last drawing.
    void replaceResult(StripDrawing&& strip, int k);
    // Keeps what a whole render measured and placed, for the next render of changes.
    void keepForNextRender(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                           AntialiasMode mode, const WholePass& pass);

    // The render of what changed since the last one; false when the whole strip must be
    // rendered (nothing has changed then).
    bool renderChanges(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                       AntialiasMode mode);
    // The kept state is of this document's settings, font and mode, and its lists are complete.
    bool canRenderChanges(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                          AntialiasMode mode) const;
    // The tiles in front of the change and behind it, which stay as the last render had them.
    void findChangedTiles(const TileDocument& document, ChangePass& pass) const;
    // Measures the changed tiles; false when the strip's height would change.
    bool measureChangedTiles(const TileDocument& document, const TileFont& font, ChangePass& pass);
    // Places the tiles from the change on again, with their element lines, up to the first one
    // that stays where it was, and leaves the canvas in the last tile's state.
    void placeChangedTiles(const TileDocument& document, ChangePass& pass);
    // The work columns the change reaches, of the old tiles and of the new ones.
    void findChangedColumns(const TileFont& font, ChangePass& pass);
    // The kept state, the last drawing and the element lines become the new strip's.
    void spliceChanges(const TileDocument& document, ChangePass& pass);
    // Draws and reduces the changed columns again into the result.
    void redrawChangedColumns(const ChangePass& pass);
    const KeptTile& keptAt(int i) const { return kept_[static_cast<std::size_t>(i)]; }

    // The work canvas's state (brush, pen, font), kept from one render to the next; it holds no
    // pixels: it measures the texts, feeds the element lines and sets the tiles' pen widths.
    RasterSurface canvas_;
    RasterSurface result_;
    StripDrawing lastDrawing_;
    BandOptions bandOptions_;
    ResultReader* resultReader_ = nullptr;
    std::vector<std::string> svgLines_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int lastFactor_ = 1;

    // What the next render may keep, valid after a whole render of a strip that has tiles and
    // a frame width of 0 or more, and after each render of changes.
    bool keptValid_ = false;
    DocumentSettings keptSettings_;
    TileFont keptFont_;
    AntialiasMode keptMode_ = AntialiasMode::None;
    std::vector<KeptTile> kept_;
    // The attribute lists' versions that kept_ holds: only the tiles from the lowest index
    // they changed since need comparing with it.
    std::array<std::uint64_t, 8> keptVersions_{};
    std::map<std::int32_t, int> tileHeights_; // how many tiles have each tile height
    std::int32_t drawingWidth_ = 0;           // W, with its wrap-around
    // Every tile's work columns (tileColumnsOf), worked out at the first render of changes.
    std::vector<TileColumns> columns_;
    bool columnsKnown_ = false;
    std::pair<int, int> changedColumns_{0, 0};
    bool lastWasWhole_ = true;
};

} // namespace pelvoran
