#include "ui/window_preview.h"

#include "document/readable_color.h"

#include "ui/preview_area.h"
#include "ui/qt_color.h"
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
    RasterSurface& canvas = paintBox_.canvas();
    canvas.setBrushColor(workspace_.settings.backgroundColor);
    canvas.fillRect({0, 0, canvas.width(), canvas.height()});
    // The window's font (12-pixel character height) renamed to Arial, Western character set.
    TileFont font;
    font.name = "Arial";
    font.charset = 0;
    font.height = -12;
    canvas.setFont(font);
    // The palette's text colour may be the background's own: black or white, whichever shows.
    canvas.setFontColor(blackOrWhiteOn(workspace_.settings.backgroundColor));
    static const std::string label = "Preview Area";
    const int textWidth = canvas.textWidth(label);
    const int textHeight = canvas.textHeight(label);
    canvas.drawText(canvas.width() - textWidth, canvas.height() - textHeight, label);
    paintBox_.canvasChanged();
}

void WindowPreview::copyResult(const DrawingSurface& result, const PixelRect& rect)
{
    // The strip is as large as the part of `rect` that the result holds; the area shows it
    // from its scroll offset.
    paintBox_.setStripSize(std::min(rect.right, result.width()), std::min(rect.bottom, result.height()));
    const int x = paintBox_.scrollX(), y = paintBox_.scrollY();
    paintBox_.canvas().copyRect({rect.left - x, rect.top - y, rect.right - x, rect.bottom - y}, result, rect);
    paintBox_.canvasChanged();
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
