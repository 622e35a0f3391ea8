#include "ui/window_preview.h"

#include "document/readable_color.h"

#include "ui/preview_area.h"
#include "ui/shape_widget.h"

#include <QLabel>
#include <algorithm>
#include <QWidget>

namespace pelvoran {

WindowPreview::WindowPreview(QWidget& window, PreviewArea& paintBox, ShapeWidget& busyBox, QLabel& busyLabel,
                             const Workspace& workspace)
    : window_(window), paintBox_(paintBox), busyBox_(busyBox), busyLabel_(busyLabel), workspace_(workspace),
      shown_(inputsNow())
{
}

WindowPreview::RenderInputs WindowPreview::inputsNow() const
{
    return {workspace_.settings, workspace_.antialias, workspace_.tileFont};
}

bool WindowPreview::showsOtherSettings() const { return !(shown_ == inputsNow()); }

void WindowPreview::showBusyIndicator()
{
    rendering_ = inputsNow();
    busyBox_.setBrushColor(kRed);
    busyLabel_.setVisible(true);
    // The indicator must be on the screen before the render starts its work; the preview
    // itself keeps showing what it showed. A label shown a moment ago is not in the window's
    // repaint yet: it is repainted on its own.
    paintBox_.showCanvasOnlyDuring([this] {
        window_.repaint();
        busyLabel_.repaint();
    });
}

void WindowPreview::hideBusyIndicator()
{
    if (rendering_)
        shown_ = *rendering_;
    rendering_.reset();
    busyLabel_.setVisible(false);
    busyBox_.setBrushColor(kWhite);
}

void WindowPreview::paintBackgroundAndLabel()
{
    wholeResultShown_.reset();
    paintBackgroundAndLabelFrom(0);
    paintBox_.canvasChanged();
}

int WindowPreview::paintBackgroundAndLabelFrom(int left)
{
    RasterSurface& canvas = paintBox_.canvas();
    // The window's font (12-pixel character height) renamed to Arial, Western character set.
    TileFont font;
    font.name = "Arial";
    font.charset = 0;
    font.height = -12;
    canvas.setFont(font);
    static const std::string label = "Preview Area";
    const int textWidth = canvas.textWidth(label);
    const int textHeight = canvas.textHeight(label);
    const int labelX = canvas.width() - textWidth;
    // The label is drawn whole, with room for a glyph that reaches left of its box.
    left = std::clamp(std::min(left, labelX - textHeight), 0, canvas.width());
    canvas.setBrushColor(workspace_.settings.backgroundColor);
    canvas.fillRect({left, 0, canvas.width(), canvas.height()});
    // The palette's text colour may be the background's own: black or white, whichever shows.
    canvas.setFontColor(blackOrWhiteOn(workspace_.settings.backgroundColor));
    canvas.drawText(labelX, canvas.height() - textHeight, label);
    return left;
}

WindowPreview::ShownCanvas WindowPreview::canvasNow() const
{
    const RasterSurface& canvas = paintBox_.canvas();
    return {canvas.width(),  canvas.height(), paintBox_.scrollX(), paintBox_.scrollY(), paintBox_.zoom(),
            paintBox_.stripWidth(), paintBox_.stripHeight()};
}

void WindowPreview::copyResult(const DrawingSurface& result, const PixelRect& rect)
{
    // The strip is as large as the part of `rect` that the result holds; the area shows it
    // from its scroll offset.
    const bool freshBackground = !wholeResultShown_;
    paintBox_.setStripSize(std::min(rect.right, result.width()), std::min(rect.bottom, result.height()));
    const int x = paintBox_.scrollX(), y = paintBox_.scrollY();
    paintBox_.canvas().copyRect({rect.left - x, rect.top - y, rect.right - x, rect.bottom - y}, result, rect);
    paintBox_.canvasChanged();
    if (freshBackground && rect.left <= 0 && rect.top <= 0 && rect.right >= result.width() && rect.bottom >= result.height())
        wholeResultShown_ = canvasNow();
    else
        wholeResultShown_.reset();
}

void WindowPreview::showChangedColumns(const DrawingSurface& result, int firstColumn, int endColumn)
{
    const RasterSurface& canvas = paintBox_.canvas();
    const bool sameArea = wholeResultShown_ && *wholeResultShown_ == canvasNow()
                          && result.height() == paintBox_.stripHeight();
    if (sameArea)
        paintBox_.setStripSize(result.width(), result.height());
    // New scroll ranges may move the strip or resize the area: then everything is painted.
    if (!sameArea || canvasNow().scrollX != wholeResultShown_->scrollX || canvasNow().scrollY != wholeResultShown_->scrollY
        || canvas.width() != wholeResultShown_->width || canvas.height() != wholeResultShown_->height) {
        paintBackgroundAndLabel();
        copyResult(result, {0, 0, result.width(), result.height()});
        return;
    }
    // The columns behind the changed ones, the rest of the strip and the label are painted
    // again too: the label is always in view, and so they stay as a whole repaint leaves them.
    (void)endColumn;
    const int x = paintBox_.scrollX(), y = paintBox_.scrollY();
    const int left = paintBackgroundAndLabelFrom(firstColumn - x);
    const PixelRect source{left + x, 0, std::min(result.width(), x + canvas.width()), result.height()};
    if (source.right > source.left)
        paintBox_.canvas().copyRect({left, -y, source.right - x, result.height() - y}, result, source);
    paintBox_.canvasChanged({left, 0, canvas.width(), canvas.height()});
    wholeResultShown_ = canvasNow();
}

void WindowPreview::paintPreview()
{
    paintBackgroundAndLabel();
    const StripRenderer& renderer = workspace_.renderer;
    const PixelRect image{0, 0, renderer.imageWidth(), renderer.imageHeight()};
    copyResult(renderer.resultBitmap(), image);
    hideBusyIndicator();
}

void WindowPreview::repaintAfterFailedRender()
{
    forgetUnfinishedRender();
    if (!busyLabel_.isHidden())
        paintPreview();
}

} // namespace pelvoran
