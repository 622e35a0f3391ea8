#include "render/strip_renderer.h"

#include "document/integer_text.h"
#include "document/tile_shape.h"
#include "document/wrapping_arithmetic.h"
#include "render/svg_element_lines.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace pelvoran {
namespace {

// One tile as the render reads it, each value once. The measuring pass reads its size, text
// and shape; the drawing pass its colours and position, in the order it takes them, so that a
// value that cannot be read stops the render where it always has.
struct RenderTile {
    std::string text; // CP932, a copy of the document's entry (short texts need no allocation)
    int points = 0;                    // font size at the render's scale
    TileShape shape = TileShape::Rectangle;
    std::int32_t TW = 0, TH = 0;       // the measured text
    bool inverted = false;
    ColorValue fontColor = 0, brush = 0, pen = 0;
    TilePosition position = TilePosition::Bottom;
};

// All layout values are signed 32-bit with explicit wrap-around; divisions truncate toward zero.
struct StripScale {
    std::int32_t M = 0;  // the margin
    std::int32_t FW = 0; // the frame width
    std::int32_t cornerPercent = 0;
    std::int32_t twoM() const { return mulWrap(M, 2); }
    // The tile box is its cell inset by FW div 2 on the left and top, (FW - 1) div 2 on the
    // right and bottom.
    std::int32_t insetLeft() const { return FW / 2; }
    std::int32_t insetRight() const { return subWrap(FW, 1) / 2; }
};

// Measuring pass, one tile: its size sets the canvas's font size, its text is measured.
RenderTile measureTile(DrawingSurface& canvas, const TileDocument& document, int i, std::int32_t renderScale)
{
    RenderTile tile;
    tile.points = percentOf(integerOf(document.heightList.at(i)), renderScale);
    canvas.setFontSize(tile.points);
    tile.text = document.textList.at(i);
    tile.TH = canvas.textHeight(tile.text);
    tile.TW = canvas.textWidth(tile.text);
    tile.shape = tileShapeOf(shapeIndexOf(document.shapeList.at(i)));
    return tile;
}

// A circle is as tall as its text is wide; every other shape as its text is high.
std::int32_t tileHeight(const RenderTile& tile, const StripScale& scale)
{
    return addWrap(scale.twoM(), tile.shape == TileShape::Circle ? tile.TW : tile.TH);
}

std::int32_t cellWidth(const RenderTile& tile, const StripScale& scale) { return addWrap(tile.TW, scale.twoM()); }

// The invert rule: the text of a plain tile takes its text colour, that of an inverted one its
// fill colour.
void readInk(const TileDocument& document, int i, RenderTile& tile)
{
    tile.inverted = isInverted(document.invertList.at(i));
    tile.fontColor = integerOf(tile.inverted ? document.fillColorList.at(i) : document.textColorList.at(i));
}

// A plain tile is filled with its fill colour inside its frame colour; an inverted one is solid
// in its frame colour.
void readOutlineColors(const TileDocument& document, int i, RenderTile& tile)
{
    if (tile.inverted) {
        tile.brush = tile.pen = integerOf(document.frameColorList.at(i));
    } else {
        tile.brush = integerOf(document.fillColorList.at(i));
        tile.pen = integerOf(document.frameColorList.at(i));
    }
}

// The tile box by the vertical position: top-aligned cells begin at row 0, bottom-aligned ones
// end at row H, centred ones stand in the middle. Its height always follows TH.
PixelRect tileBox(const RenderTile& tile, std::int32_t x, std::int32_t H, const StripScale& scale)
{
    const std::int32_t boxHeight = addWrap(scale.twoM(), tile.TH);
    PixelRect box;
    box.left = addWrap(x, scale.insetLeft());
    box.right = subWrap(addWrap(x, cellWidth(tile, scale)), scale.insetRight());
    if (tile.position == TilePosition::Top) {
        box.top = scale.insetLeft();
        box.bottom = subWrap(boxHeight, scale.insetRight());
    } else if (tile.position == TilePosition::Centre) {
        box.top = addWrap(subWrap(H, boxHeight) / 2, scale.insetLeft());
        box.bottom = subWrap(addWrap(H, boxHeight) / 2, scale.insetRight());
    } else {
        box.top = addWrap(subWrap(H, boxHeight), scale.insetLeft());
        box.bottom = subWrap(H, scale.insetRight());
    }
    return box;
}

// What the outline call is given: the box, except for a circle, the square of the box's width
// standing on its bottom edge.
PixelRect outlineBox(const RenderTile& tile, const PixelRect& box)
{
    PixelRect outline = box;
    if (tile.shape == TileShape::Circle)
        outline.top = subWrap(box.bottom, subWrap(box.right, box.left));
    return outline;
}

// A rounded rectangle's corner ellipse, width and height, from the box's height.
int cornerOf(const RenderTile& tile, const PixelRect& box, std::int32_t cornerPercent)
{
    return tile.shape == TileShape::RoundedRectangle ? percentOf(subWrap(box.bottom, box.top), cornerPercent) : 0;
}

// The text cell's top-left corner: M right of the cell's edge; its row by the vertical
// position, in a text box as high as the circle (d) or as the cell (2M + TH).
std::int32_t textY(const RenderTile& tile, const PixelRect& box, std::int32_t H, const StripScale& scale)
{
    const std::int32_t tb = tile.shape == TileShape::Circle ? subWrap(box.right, box.left) : addWrap(scale.twoM(), tile.TH);
    if (tile.position == TilePosition::Top)
        return subWrap(tb / 2, tile.TH / 2);
    if (tile.position == TilePosition::Centre)
        return subWrap(H / 2, tile.TH / 2);
    return subWrap(subWrap(H, tb / 2), tile.TH / 2);
}

// Drawing pass, one tile at x in a strip H high: its colours and position read, the canvas set,
// the outline and the text placed, each with its element line.
TileDrawing drawTile(DrawingSurface& canvas, SvgElementLines& svg, const TileDocument& document, int i,
                     RenderTile& tile, std::int32_t x, std::int32_t H, const StripScale& scale)
{
    readInk(document, i, tile);
    canvas.setFontColor(tile.fontColor);
    canvas.setFontSize(tile.points);
    canvas.setPenWidth(scale.FW);
    readOutlineColors(document, i, tile);
    canvas.setBrushColor(tile.brush);
    canvas.setPenColor(tile.pen);
    tile.position = tilePositionOf(positionIndexOf(document.vAlignList.at(i)));

    const PixelRect box = tileBox(tile, x, H, scale);
    const PixelRect outline = outlineBox(tile, box);
    TileDrawing drawn;
    drawn.brush = canvas.brushColor();
    drawn.pen = canvas.penColor();
    drawn.penWidth = canvas.penWidth();
    drawn.fontPoints = tile.points;
    drawn.fontColor = canvas.fontColor();
    drawn.shape = tile.shape;
    drawn.left = outline.left;
    drawn.top = outline.top;
    drawn.right = outline.right;
    drawn.bottom = outline.bottom;
    drawn.corner = cornerOf(tile, box, scale.cornerPercent);
    svg.addOutline(tile.shape, outline, drawn.corner);

    canvas.setBackgroundTransparent();
    drawn.textX = addWrap(x, scale.M);
    drawn.textY = textY(tile, box, H, scale);
    drawn.text = tile.text;
    svg.addText(drawn.textX, drawn.textY, drawn.text);
    return drawn;
}

// Neighbours with the same frame colour, compared as text, share one frame line.
bool sharesFrameWithNext(const TileDocument& document, int i, int n)
{
    return i + 1 >= n || document.frameColorList.at(i + 1) == document.frameColorList.at(i);
}

StripScale scaleOf(const DocumentSettings& settings, std::int32_t renderScale)
{
    StripScale scale;
    scale.M = percentOf(settings.margin(), renderScale);
    scale.FW = percentOf(settings.frameWidth(), renderScale);
    scale.cornerPercent = settings.cornerPercent();
    return scale;
}

// The next cell's left edge: it overlaps this one's right frame line, unless their frame
// colours differ.
std::int32_t nextCellX(const TileDocument& document, int i, int n, std::int32_t x, const RenderTile& tile,
                       const StripScale& scale)
{
    x = subWrap(addWrap(x, cellWidth(tile, scale)), scale.FW);
    return sharesFrameWithNext(document, i, n) ? x : addWrap(x, scale.FW);
}

TileValues entriesOf(const TileDocument& document, int i)
{
    return {document.textList.at(i),       document.heightList.at(i),     document.invertList.at(i),
            document.textColorList.at(i),  document.fillColorList.at(i),  document.frameColorList.at(i),
            document.shapeList.at(i),      document.vAlignList.at(i)};
}

bool sameEntries(const TileDocument& document, int i, const TileValues& entries)
{
    return document.textList.view(i) == entries.text && document.heightList.view(i) == entries.height
           && document.invertList.view(i) == entries.invert && document.textColorList.view(i) == entries.textColor
           && document.fillColorList.view(i) == entries.fillColor && document.frameColorList.view(i) == entries.frameColor
           && document.shapeList.view(i) == entries.shape && document.vAlignList.view(i) == entries.vAlign;
}

std::array<std::uint64_t, 8> versionsOf(const TileDocument& document)
{
    std::array<std::uint64_t, 8> versions{};
    const auto lists = document.attributeLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        versions[i] = lists[i]->version();
    return versions;
}

} // namespace

void StripRenderer::render(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                           AntialiasMode mode, PreviewSteps& preview)
{
    preview.showBusyIndicator();
    // A render of changes never fails (it leaves anything that can to the whole render), so
    // nothing shows between the indicator and the changed columns.
    if (renderChanges(document, settings, font, mode)) {
        preview.showChangedColumns(result_, changedColumns_.first, changedColumns_.second);
    } else {
        preview.paintBackgroundAndLabel();
        renderWhole(document, settings, font, mode);
        preview.copyResult(result_, {0, 0, result_.width(), result_.height()});
    }
    preview.hideBusyIndicator();
}

// The tiles a whole render measured and placed, and what it measured them with.
struct StripRenderer::WholePass {
    StripScale scale;
    std::vector<RenderTile> tiles;
    std::vector<std::int32_t> cellX; // each tile's cell's left edge
    std::int32_t H = 0, W = 0;
};

// What a render of changes reads and draws before it changes the kept state.
struct StripRenderer::ChangePass {
    int n = 0;
    int k = 1;
    std::int32_t renderScale = 0;
    StripScale scale;
    int oldCount = 0;
    int front = 0; // the tiles in front of the change are those of the last render
    int back = 0;  // and so are this many behind it
    std::vector<RenderTile> drawnTiles;
    std::vector<TileDrawing> drawings;
    std::vector<std::string> lines;
    std::vector<std::int32_t> cellX;
    std::int32_t H = 0, W = 0;
    int stop = 0; // the tiles [front, stop) are placed again
    std::int32_t width = 0;
    // The work columns [firstColumn, endColumn) that the change reaches, and the new tiles' columns.
    std::int64_t firstColumn = INT64_MAX, endColumn = INT64_MIN;
    std::vector<TileColumns> newColumns;

    // The old tiles [front, oldEnd) have become the new ones [front, stop).
    int oldEnd() const { return stop - n + oldCount; }

    static RenderTile tileOf(const KeptTile& kept)
    {
        RenderTile tile;
        tile.text = kept.entries.text;
        tile.points = kept.points;
        tile.shape = kept.shape;
        tile.TW = kept.TW;
        tile.TH = kept.TH;
        return tile;
    }
};

namespace {

// Measuring pass: every tile measured; H is the strip height, W the drawing width.
void measureTiles(DrawingSurface& canvas, const TileDocument& document, int n, std::int32_t renderScale,
                  std::vector<RenderTile>& tiles, std::int32_t& H, std::int32_t& W, const StripScale& scale)
{
    tiles.reserve(static_cast<std::size_t>(std::max(n, 0)));
    H = 0;
    W = 0;
    for (int i = 0; i < n; ++i) {
        tiles.push_back(measureTile(canvas, document, i, renderScale));
        H = std::max(H, tileHeight(tiles.back(), scale));
        W = addWrap(W, cellWidth(tiles.back(), scale));
    }
}

// Drawing pass: every value is read, and every element line made, in drawing order, so that
// an error stops the render where a whole drawing would have stopped; the pixels follow.
// Returns the right edge that the last tile leaves, where a next cell would begin.
std::int32_t drawTiles(DrawingSurface& canvas, SvgElementLines& svg, const TileDocument& document, int n,
                       std::vector<RenderTile>& tiles, std::vector<std::int32_t>& cellX, std::int32_t H,
                       const StripScale& scale, StripDrawing& strip)
{
    std::int32_t x = 0;
    cellX.reserve(tiles.size());
    strip.tiles.reserve(tiles.size());
    for (int i = 0; i < n; ++i) {
        RenderTile& tile = tiles[static_cast<std::size_t>(i)];
        cellX.push_back(x);
        strip.tiles.push_back(drawTile(canvas, svg, document, i, tile, x, H, scale));
        x = nextCellX(document, i, n, x, tile, scale);
    }
    return x;
}

} // namespace

void StripRenderer::renderWhole(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                                AntialiasMode mode)
{
    keptValid_ = false;
    const int k = supersamplingFactor(mode);
    const std::int32_t renderScale = mulWrap(settings.scalePercent(), k);

    DrawingSurface& canvas = canvas_;
    canvas.setFont(font);
    WholePass pass;
    pass.scale = scaleOf(settings, renderScale);
    const StripScale& scale = pass.scale;
    const int n = document.tileCount();
    measureTiles(canvas, document, n, renderScale, pass.tiles, pass.H, pass.W, scale);
    const std::int32_t H = pass.H, W = pass.W;

    // The work image is as tall as the strip, so tall tiles are drawn whole; the sizes say 768
    // until the drawing pass is complete, as they always have. It is drawn later, band by band,
    // but a strip too large to draw is refused here, where a whole one would be made.
    StripDrawing strip;
    strip.font = font;
    strip.drawingWidth = std::max(W, 0);
    strip.height = std::max(H, 0);
    checkStripSize(strip.drawingWidth, strip.height, k);
    imageWidth_ = W;
    imageHeight_ = 768;
    strip.background = settings.backgroundColor;
    canvas.setBrushColor(settings.backgroundColor);
    svgLines_.clear();
    SvgElementLines svg(canvas, svgLines_);
    const std::int32_t x = drawTiles(canvas, svg, document, n, pass.tiles, pass.cellX, H, scale, strip);

    imageWidth_ = addWrap(x, scale.FW);
    imageHeight_ = H;
    // The strip is the top-left ImageWidth x ImageHeight of the work image. A negative frame
    // width makes it wider than the drawing: the new columns take the canvas's brush colour,
    // which is the last tile's.
    strip.width = std::max(imageWidth_, 0);
    strip.widenedColor = canvas.brushColor();
    if (strip.width > strip.drawingWidth)
        checkStripSize(strip.width, strip.height, k);
    replaceResult(std::move(strip), k);

    // An export, which renders once, keeps nothing for a next render.
    if (n == 0 || scale.FW < 0 || resultReader_)
        return;
    keepForNextRender(document, settings, font, mode, pass);
}

void StripRenderer::replaceResult(StripDrawing&& strip, int k)
{
    // Drawn into a new result, which replaces the old one only once it is complete.
    RasterSurface result;
    result.recreate(strip.width / k, strip.height / k);
    drawReducedStrip(strip, k, result, bandOptions_, resultReader_);
    result_.swapPixels(result);
    lastDrawing_ = std::move(strip);
    lastFactor_ = k;
    changedColumns_ = {0, result_.width()};
    lastWasWhole_ = true;
}

void StripRenderer::keepForNextRender(const TileDocument& document, const DocumentSettings& settings,
                                      const TileFont& font, AntialiasMode mode, const WholePass& pass)
{
    const int n = document.tileCount();
    kept_.clear();
    kept_.reserve(pass.tiles.size());
    tileHeights_.clear();
    for (int i = 0; i < n; ++i) {
        const RenderTile& tile = pass.tiles[static_cast<std::size_t>(i)];
        const std::int32_t height = tileHeight(tile, pass.scale);
        kept_.push_back({entriesOf(document, i), tile.points, tile.shape, tile.TW, tile.TH, height,
                         pass.cellX[static_cast<std::size_t>(i)]});
        ++tileHeights_[height];
    }
    keptVersions_ = versionsOf(document);
    drawingWidth_ = pass.W;
    keptSettings_ = settings;
    keptFont_ = font;
    keptMode_ = mode;
    columnsKnown_ = false;
    keptValid_ = true;
}

bool StripRenderer::renderChanges(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                                  AntialiasMode mode)
{
    const int n = document.tileCount();
    if (!canRenderChanges(document, settings, font, mode))
        return false;
    ChangePass pass;
    pass.n = n;
    pass.k = supersamplingFactor(mode);
    pass.renderScale = mulWrap(settings.scalePercent(), pass.k);
    pass.scale = scaleOf(settings, pass.renderScale);
    pass.oldCount = static_cast<int>(kept_.size());
    findChangedTiles(document, pass);
    lastWasWhole_ = false;
    if (pass.front == n && n == pass.oldCount) {
        keptVersions_ = versionsOf(document);
        changedColumns_ = {0, 0};
        return true;
    }

    // Everything that can fail is read before anything is changed: a failure leaves the whole
    // render to read it again and stop where it stops.
    try {
        if (!measureChangedTiles(document, font, pass))
            return false;
        placeChangedTiles(document, pass);
    } catch (...) {
        return false;
    }

    // From here on the kept state is changed; a failure on the way (no memory) leaves the
    // whole render to make everything again.
    keptValid_ = false;
    try {
        findChangedColumns(font, pass);
        spliceChanges(document, pass);
        redrawChangedColumns(pass);
    } catch (...) {
        return false;
    }
    keptVersions_ = versionsOf(document);
    keptValid_ = true;
    return true;
}

bool StripRenderer::canRenderChanges(const TileDocument& document, const DocumentSettings& settings,
                                     const TileFont& font, AntialiasMode mode) const
{
    const int n = document.tileCount();
    if (!keptValid_ || resultReader_ || n == 0 || mode != keptMode_ || !(settings == keptSettings_) || !(font == keptFont_))
        return false;
    for (const StringList* list : document.attributeLists())
        if (list->count() != n)
            return false;
    return true;
}

void StripRenderer::findChangedTiles(const TileDocument& document, ChangePass& pass) const
{
    const int n = pass.n, oldCount = pass.oldCount;
    // The tiles in front of the change and behind it are those of the last render. The lists
    // say from where they may have changed; when one of them cannot, every tile is compared.
    const int common = std::min(n, oldCount);
    int front = common;
    const auto lists = document.attributeLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::optional<int> first = lists[i]->firstChangeSince(keptVersions_[i]);
        front = std::min(front, first ? std::max(*first, 0) : 0);
    }
    while (front < common && sameEntries(document, front, kept_[static_cast<std::size_t>(front)].entries))
        ++front;
    int back = 0;
    while (back < common - front
           && sameEntries(document, n - 1 - back, kept_[static_cast<std::size_t>(oldCount - 1 - back)].entries))
        ++back;
    pass.front = front;
    pass.back = back;
}

bool StripRenderer::measureChangedTiles(const TileDocument& document, const TileFont& font, ChangePass& pass)
{
    const int n = pass.n, front = pass.front, back = pass.back, oldCount = pass.oldCount;
    canvas_.setFont(font);
    // The strip's height must stay: the tiles that left and those that came.
    const std::int32_t oldH = tileHeights_.rbegin()->first;
    int leftAtOldH = tileHeights_.rbegin()->second;
    std::int32_t& W = pass.W;
    W = drawingWidth_;
    for (int i = front; i < oldCount - back; ++i) {
        W = subWrap(W, addWrap(keptAt(i).TW, pass.scale.twoM()));
        if (keptAt(i).height == oldH)
            --leftAtOldH;
    }
    for (int i = front; i < n - back; ++i) {
        pass.drawnTiles.push_back(measureTile(canvas_, document, i, pass.renderScale));
        const std::int32_t height = tileHeight(pass.drawnTiles.back(), pass.scale);
        if (height > oldH)
            return false;
        if (height == oldH)
            ++leftAtOldH;
        W = addWrap(W, cellWidth(pass.drawnTiles.back(), pass.scale));
    }
    if (leftAtOldH == 0)
        return false;
    pass.H = oldH;
    checkStripSize(std::max(W, 0), std::max(pass.H, 0), pass.k);
    return true;
}

void StripRenderer::placeChangedTiles(const TileDocument& document, ChangePass& pass)
{
    const int n = pass.n, front = pass.front, back = pass.back, oldCount = pass.oldCount;
    const StripScale& scale = pass.scale;
    pass.stop = n;
    // The tiles from the first change on are placed again, up to the first one behind it
    // that stays where it was; from there on every tile is as it was.
    std::int32_t x = 0;
    if (front > 0)
        x = nextCellX(document, front - 1, n, keptAt(front - 1).x, ChangePass::tileOf(keptAt(front - 1)), scale);
    SvgElementLines svg(canvas_, pass.lines);
    for (int i = front; i < n; ++i) {
        const bool behind = i >= n - back;
        if (behind && keptAt(i - n + oldCount).x == x) {
            pass.stop = i;
            break;
        }
        if (behind)
            pass.drawnTiles.push_back(ChangePass::tileOf(keptAt(i - n + oldCount)));
        RenderTile& tile = pass.drawnTiles[static_cast<std::size_t>(i - front)];
        pass.cellX.push_back(x);
        pass.drawings.push_back(drawTile(canvas_, svg, document, i, tile, x, pass.H, scale));
        x = nextCellX(document, i, n, x, tile, scale);
    }
    pass.drawnTiles.resize(static_cast<std::size_t>(pass.stop - front));
    pass.width = pass.stop == n ? addWrap(x, scale.FW) : imageWidth_;
    // The canvas ends with the last tile's state, as after a whole render; that tile was
    // not drawn again when it stays where it was, behind the change or in front of it.
    if (pass.stop < n || front == n) {
        const KeptTile& kept = keptAt(front == n ? n - 1 : oldCount - 1);
        std::vector<std::string> unused;
        SvgElementLines scratch(canvas_, unused);
        RenderTile last = ChangePass::tileOf(kept);
        drawTile(canvas_, scratch, document, n - 1, last, kept.x, pass.H, scale);
    }
}

void StripRenderer::findChangedColumns(const TileFont& font, ChangePass& pass)
{
    if (!columnsKnown_) {
        RasterSurface scratch;
        columns_ = tileColumnsOf(lastDrawing_, scratch);
        columnsKnown_ = true;
    }
    for (int i = pass.front; i < pass.oldEnd(); ++i) {
        pass.firstColumn = std::min(pass.firstColumn, columns_[static_cast<std::size_t>(i)].left);
        pass.endColumn = std::max(pass.endColumn, columns_[static_cast<std::size_t>(i)].right);
    }
    RasterSurface scratch;
    scratch.setFont(font);
    for (const TileDrawing& drawing : pass.drawings) {
        pass.newColumns.push_back(tileColumnsOf(drawing, scratch));
        pass.firstColumn = std::min(pass.firstColumn, pass.newColumns.back().left);
        pass.endColumn = std::max(pass.endColumn, pass.newColumns.back().right);
    }
}

void StripRenderer::spliceChanges(const TileDocument& document, ChangePass& pass)
{
    const int n = pass.n, front = pass.front, back = pass.back, stop = pass.stop, oldEnd = pass.oldEnd();
    // The kept state becomes the new strip's.
    const auto spliceIn = [front](auto& list, int oldLast, auto&& added) {
        list.erase(list.begin() + front, list.begin() + oldLast);
        list.insert(list.begin() + front, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    };
    for (int i = front; i < pass.oldCount - back; ++i) {
        auto found = tileHeights_.find(keptAt(i).height);
        if (--found->second == 0)
            tileHeights_.erase(found);
    }
    std::vector<KeptTile> keptTiles;
    keptTiles.reserve(pass.drawnTiles.size());
    for (int i = front; i < stop; ++i) {
        const RenderTile& tile = pass.drawnTiles[static_cast<std::size_t>(i - front)];
        const std::int32_t height = tileHeight(tile, pass.scale);
        if (i < n - back)
            ++tileHeights_[height];
        keptTiles.push_back({entriesOf(document, i), tile.points, tile.shape, tile.TW, tile.TH, height,
                             pass.cellX[static_cast<std::size_t>(i - front)]});
    }
    spliceIn(kept_, oldEnd, keptTiles);
    spliceIn(lastDrawing_.tiles, oldEnd, pass.drawings);
    spliceIn(columns_, oldEnd, pass.newColumns);
    svgLines_.erase(svgLines_.begin() + 2 * front, svgLines_.begin() + 2 * oldEnd);
    svgLines_.insert(svgLines_.begin() + 2 * front, std::make_move_iterator(pass.lines.begin()),
                     std::make_move_iterator(pass.lines.end()));
    drawingWidth_ = pass.W;
    imageWidth_ = pass.width;
    imageHeight_ = pass.H;
    lastDrawing_.drawingWidth = std::max(pass.W, 0);
    lastDrawing_.width = std::max(pass.width, 0);
    lastDrawing_.widenedColor = canvas_.brushColor();
}

void StripRenderer::redrawChangedColumns(const ChangePass& pass)
{
    const int k = pass.k;
    std::int64_t endColumn = pass.endColumn;
    // The pixels: the changed columns to the end of the strip, or to the last changed tile
    // when the width stays, reduced over the result's columns that stay.
    const int resultWidth = lastDrawing_.width / k;
    if (resultWidth != result_.width())
        endColumn = INT64_MAX;
    const int first = static_cast<int>(std::clamp<std::int64_t>(pass.firstColumn, 0, std::int64_t{resultWidth} * k)) / k * k;
    const int end = static_cast<int>(std::clamp<std::int64_t>(endColumn, first, std::int64_t{resultWidth} * k));
    // A new width keeps the rows where they are while they have room: an Add at the end
    // draws its own columns only.
    result_.widenKeepingColumns(resultWidth, first / k);
    redrawReducedColumns(lastDrawing_, k, result_, bandOptions_, first, end, columns_);
    changedColumns_ = {first / k, (end + k - 1) / k};
}

RasterSurface StripRenderer::wholeWorkImage() const
{
    RasterSurface work;
    work.recreate(lastDrawing_.width, lastDrawing_.height);
    drawStripRows(lastDrawing_, work);
    return work;
}

} // namespace pelvoran
