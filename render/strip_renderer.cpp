#include "render/strip_renderer.h"

#include "document/integer_text.h"
#include "document/tile_shape.h"
#include "document/wrapping_arithmetic.h"
#include "render/svg_element_lines.h"

#include <algorithm>

namespace pelvoran {
namespace {

TileShape shapeOf(const TileDocument& document, int i) { return tileShapeOf(shapeIndexOf(document.shapeList.at(i))); }
TilePosition positionOf(const TileDocument& document, int i)
{
    return tilePositionOf(positionIndexOf(document.vAlignList.at(i)));
}

// Sets tile i's font size on the canvas and measures its text.
int measureTile(DrawingSurface& canvas, const TileDocument& document, int i, std::int32_t renderScale,
                std::int32_t& TW, std::int32_t& TH)
{
    const int points = percentOf(integerOf(document.heightList.at(i)), renderScale);
    canvas.setFontSize(points);
    const std::string& text = document.textList.at(i);
    TH = canvas.textHeight(text);
    TW = canvas.textWidth(text);
    return points;
}

} // namespace

void StripRenderer::render(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                           AntialiasMode mode, PreviewSteps& preview)
{
    preview.showBusyIndicator();
    const int k = supersamplingFactor(mode);
    const std::int32_t renderScale = mulWrap(settings.scalePercent(), k);
    preview.paintBackgroundAndLabel();

    DrawingSurface& canvas = canvas_;
    canvas.setFont(font);
    // All layout values are signed 32-bit with explicit wrap-around; divisions truncate toward zero.
    std::int32_t x = 0;
    const std::int32_t M = percentOf(settings.margin(), renderScale);
    const std::int32_t FW = percentOf(settings.frameWidth(), renderScale);
    const std::int32_t twoM = mulWrap(M, 2);
    const int n = document.tileCount();

    // Measuring pass: H is the strip height, W the drawing width.
    std::int32_t H = 0, W = 0;
    for (int i = 0; i < n; ++i) {
        std::int32_t TW = 0, TH = 0;
        measureTile(canvas, document, i, renderScale, TW, TH);
        const std::int32_t tileHeight = addWrap(twoM, shapeOf(document, i) == TileShape::Circle ? TW : TH);
        if (tileHeight > H)
            H = tileHeight;
        W = addWrap(W, addWrap(TW, twoM));
    }

    // The work image is as tall as the strip, so tall tiles are drawn whole; the sizes say 768
    // until the drawing pass is complete, as they always have. It is drawn later, band by band,
    // but a work image too large to draw is refused here, where a whole one would be made.
    StripDrawing strip;
    strip.font = font;
    strip.drawingWidth = std::max(W, 0);
    strip.height = std::max(H, 0);
    RasterSurface::checkSize(strip.drawingWidth, strip.height);
    imageWidth_ = W;
    imageHeight_ = 768;
    strip.background = settings.backgroundColor;
    canvas.setBrushColor(settings.backgroundColor);
    svgLines_.clear();
    SvgElementLines svg(canvas, svgLines_);

    // Drawing pass: every value is read, and every element line made, in drawing order, so that
    // an error stops the render where a whole drawing would have stopped; the pixels follow.
    const std::int32_t insetLeft = FW / 2;
    const std::int32_t insetRight = subWrap(FW, 1) / 2;
    strip.tiles.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        TileDrawing tile;
        const bool inverted = isInverted(document.invertList.at(i));
        canvas.setFontColor(integerOf(inverted ? document.fillColorList.at(i) : document.textColorList.at(i)));

        std::int32_t TW = 0, TH = 0;
        tile.fontPoints = measureTile(canvas, document, i, renderScale, TW, TH);
        canvas.setPenWidth(FW);
        if (inverted) {
            const ColorValue frame = integerOf(document.frameColorList.at(i));
            canvas.setBrushColor(frame);
            canvas.setPenColor(frame);
            canvas.setFontColor(integerOf(document.fillColorList.at(i)));
        } else {
            canvas.setBrushColor(integerOf(document.fillColorList.at(i)));
            canvas.setPenColor(integerOf(document.frameColorList.at(i)));
            canvas.setFontColor(integerOf(document.textColorList.at(i)));
        }
        tile.brush = canvas.brushColor();
        tile.pen = canvas.penColor();
        tile.penWidth = canvas.penWidth();
        tile.fontColor = canvas.fontColor();

        const TilePosition position = positionOf(document, i);
        const std::int32_t cellWidth = addWrap(TW, twoM);
        const std::int32_t boxHeight = addWrap(twoM, TH);
        const std::int32_t left = addWrap(x, insetLeft);
        const std::int32_t right = subWrap(addWrap(x, cellWidth), insetRight);
        std::int32_t top = 0, bottom = 0;
        if (position == TilePosition::Top) {
            top = insetLeft;
            bottom = subWrap(boxHeight, insetRight);
        } else if (position == TilePosition::Centre) {
            top = addWrap(subWrap(H, boxHeight) / 2, insetLeft);
            bottom = subWrap(addWrap(H, boxHeight) / 2, insetRight);
        } else {
            top = addWrap(subWrap(H, boxHeight), insetLeft);
            bottom = subWrap(H, insetRight);
        }

        const TileShape shape = shapeOf(document, i);
        const std::int32_t d = subWrap(right, left);
        tile.left = left;
        tile.right = right;
        tile.top = top;
        tile.bottom = bottom;
        tile.shape = shape;
        if (shape == TileShape::RoundedRectangle)
            tile.corner = percentOf(subWrap(bottom, top), settings.cornerPercent());
        else if (shape == TileShape::Circle)
            tile.top = subWrap(bottom, d);
        svg.addOutline(shape, {tile.left, tile.top, tile.right, tile.bottom}, tile.corner);

        canvas.setBackgroundTransparent();
        const std::int32_t tb = shape == TileShape::Circle ? d : boxHeight;
        const std::int32_t textX = addWrap(x, M);
        std::int32_t textY = 0;
        if (position == TilePosition::Top)
            textY = subWrap(tb / 2, TH / 2);
        else if (position == TilePosition::Centre)
            textY = subWrap(H / 2, TH / 2);
        else
            textY = subWrap(subWrap(H, tb / 2), TH / 2);
        const std::string& text = document.textList.at(i);
        tile.textX = textX;
        tile.textY = textY;
        tile.text = text;
        svg.addText(textX, textY, text);
        strip.tiles.push_back(std::move(tile));

        x = subWrap(addWrap(x, cellWidth), FW);
        if (i + 1 < n && document.frameColorList.at(i + 1) != document.frameColorList.at(i))
            x = addWrap(x, FW);
    }

    imageWidth_ = addWrap(x, FW);
    imageHeight_ = H;
    // The strip is the top-left ImageWidth x ImageHeight of the work image. A negative frame
    // width makes it wider than the drawing: the new columns take the canvas's brush colour,
    // which is the last tile's.
    strip.width = std::max(imageWidth_, 0);
    strip.widenedColor = canvas.brushColor();
    if (strip.width > strip.drawingWidth)
        RasterSurface::checkSize(strip.width, strip.height);

    // Drawn into a new result, which replaces the old one only once it is complete.
    RasterSurface result;
    result.recreate(strip.width / k, strip.height / k);
    drawReducedStrip(strip, k, result, bandOptions_);
    result_.swapPixels(result);
    lastDrawing_ = std::move(strip);

    preview.copyResult(result_, {0, 0, result_.width(), result_.height()});
    preview.hideBusyIndicator();
}

RasterSurface StripRenderer::wholeWorkImage() const
{
    RasterSurface work;
    work.recreate(lastDrawing_.width, lastDrawing_.height);
    drawStripRows(lastDrawing_, work);
    return work;
}

} // namespace pelvoran
