#include "render/strip_renderer.h"

#include "document/integer_text.h"
#include "document/wrapping_arithmetic.h"
#include "render/svg_element_lines.h"

#include <algorithm>

namespace pelvoran {
namespace {

enum Shape { PlainRectangle = 0, RoundedRectangle = 1, Circle = 2, EllipseShape = 3 };
enum Position { Top = 1, Centre = 2, Bottom = 3 };

int shapeOf(const TileDocument& document, int i) { return integerOr(document.ShapeList.at(i), 0); }
int positionOf(const TileDocument& document, int i) { return integerOr(document.VAlignList.at(i), 3); }

// Sets tile i's font size on the canvas and measures its text.
void measureTile(DrawingSurface& canvas, const TileDocument& document, int i, std::int32_t renderScale,
                 std::int32_t& TW, std::int32_t& TH)
{
    canvas.setFontSize(percentOf(integerOf(document.HeightList.at(i)), renderScale));
    const std::string& text = document.TextList.at(i);
    TH = canvas.TextHeight(text);
    TW = canvas.TextWidth(text);
}

} // namespace

void StripRenderer::RefreshPict(const TileDocument& document, const DocumentSettings& settings, const TileFont& font,
                                AntialiasMode mode, PreviewSteps& preview)
{
    preview.showBusyIndicator();
    const int k = supersamplingFactor(mode);
    renderScale_ = mulWrap(settings.scalePercent(), k);
    preview.paintBackgroundAndLabel();

    RasterSurface& canvas = work_;
    canvas.setFont(font);
    // All layout values are signed 32-bit with explicit wrap-around; divisions truncate toward zero.
    std::int32_t x = 0;
    const std::int32_t M = percentOf(settings.margin(), renderScale_);
    const std::int32_t FW = percentOf(settings.frameWidth(), renderScale_);
    const std::int32_t twoM = mulWrap(M, 2);
    const int n = document.tileCount();

    // Measuring pass: H is the strip height, W the drawing width.
    std::int32_t H = 0, W = 0;
    for (int i = 0; i < n; ++i) {
        std::int32_t TW = 0, TH = 0;
        measureTile(canvas, document, i, renderScale_, TW, TH);
        const std::int32_t tileHeight = addWrap(twoM, shapeOf(document, i) == Circle ? TW : TH);
        if (tileHeight > H)
            H = tileHeight;
        W = addWrap(W, addWrap(TW, twoM));
    }

    // The surface is as tall as the strip, so tall tiles are drawn whole; the sizes say 768
    // until the drawing pass is complete, as they always have.
    canvas.recreate(W, H);
    imageWidth_ = W;
    imageHeight_ = 768;
    canvas.setBrushColor(settings.BackgroundColor);
    canvas.FillRect(canvas.ClipRect());
    svgLines_.clear();
    SvgElementLines svg(canvas, svgLines_);

    // Drawing pass.
    const std::int32_t insetLeft = FW / 2;
    const std::int32_t insetRight = subWrap(FW, 1) / 2;
    for (int i = 0; i < n; ++i) {
        const bool inverted = isInverted(document.InvertList.at(i));
        canvas.setFontColor(integerOf(inverted ? document.FillColorList.at(i) : document.TextColorList.at(i)));

        std::int32_t TW = 0, TH = 0;
        measureTile(canvas, document, i, renderScale_, TW, TH);
        canvas.setPenWidth(FW);
        if (inverted) {
            const ColorValue frame = integerOf(document.FrameColorList.at(i));
            canvas.setBrushColor(frame);
            canvas.setPenColor(frame);
            canvas.setFontColor(integerOf(document.FillColorList.at(i)));
        } else {
            canvas.setBrushColor(integerOf(document.FillColorList.at(i)));
            canvas.setPenColor(integerOf(document.FrameColorList.at(i)));
            canvas.setFontColor(integerOf(document.TextColorList.at(i)));
        }

        const int position = positionOf(document, i);
        const std::int32_t cellWidth = addWrap(TW, twoM);
        const std::int32_t boxHeight = addWrap(twoM, TH);
        const std::int32_t left = addWrap(x, insetLeft);
        const std::int32_t right = subWrap(addWrap(x, cellWidth), insetRight);
        std::int32_t top = 0, bottom = 0;
        if (position == Top) {
            top = insetLeft;
            bottom = subWrap(boxHeight, insetRight);
        } else if (position == Centre) {
            top = addWrap(subWrap(H, boxHeight) / 2, insetLeft);
            bottom = subWrap(addWrap(H, boxHeight) / 2, insetRight);
        } else {
            top = addWrap(subWrap(H, boxHeight), insetLeft);
            bottom = subWrap(H, insetRight);
        }

        const int shape = shapeOf(document, i);
        const std::int32_t d = subWrap(right, left);
        if (shape == RoundedRectangle) {
            const std::int32_t r = percentOf(subWrap(bottom, top), settings.cornerPercent());
            canvas.RoundRect(left, top, right, bottom, r, r);
            svg.SVGRoundRect(left, top, right, bottom, r, r);
        } else if (shape == Circle) {
            canvas.Ellipse(left, subWrap(bottom, d), right, bottom);
            svg.SVGEllipse(left, subWrap(bottom, d), right, bottom);
        } else if (shape == EllipseShape) {
            canvas.Ellipse(left, top, right, bottom);
            svg.SVGEllipse(left, top, right, bottom);
        } else {
            canvas.Rectangle(left, top, right, bottom);
            svg.SVGRect(left, top, right, bottom);
        }

        canvas.setBackgroundTransparent();
        const std::int32_t tb = shape == Circle ? d : boxHeight;
        const std::int32_t textX = addWrap(x, M);
        std::int32_t textY = 0;
        if (position == Top)
            textY = subWrap(tb / 2, TH / 2);
        else if (position == Centre)
            textY = subWrap(H / 2, TH / 2);
        else
            textY = subWrap(subWrap(H, tb / 2), TH / 2);
        const std::string& text = document.TextList.at(i);
        canvas.TextOut(textX, textY, text);
        svg.SVGText(textX, textY, text);

        x = subWrap(addWrap(x, cellWidth), FW);
        if (i + 1 < n && document.FrameColorList.at(i + 1) != document.FrameColorList.at(i))
            x = addWrap(x, FW);
    }

    imageWidth_ = addWrap(x, FW);
    imageHeight_ = H;
    // The strip is the top-left ImageWidth x ImageHeight of the work image. A negative frame
    // width makes it wider than the drawing: the new columns take the canvas's brush colour,
    // which is the last tile's. Otherwise the surface keeps its size (and its memory, which the
    // next render of the same strip reuses); nothing beyond the strip is ever read.
    if (imageWidth_ > canvas.width() || imageHeight_ > canvas.height())
        canvas.setSize(std::max(imageWidth_, canvas.width()), std::max(imageHeight_, canvas.height()));

    reduceSupersampled(canvas, imageWidth_, imageHeight_, k, result_);
    preview.copyResult(result_, {0, 0, result_.width(), result_.height()});
    preview.hideBusyIndicator();
}

} // namespace pelvoran
