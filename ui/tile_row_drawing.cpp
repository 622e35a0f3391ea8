/*
 * Draws a row in layers, each over the one before. The canvas keeps its font and colours between
 * calls, so the order of setting, measuring and drawing matters.
 */
#include "ui/tile_row_drawing.h"

#include "document/cp932.h"
#include "document/integer_text.h"

namespace pelvoran {

TileFont tileListFont()
{
    TileFont font;
    font.name = cp932("ＭＳ Ｐゴシック");
    font.charset = 128;
    font.height = -16;
    return font;
}

void drawTileRow(DrawingSurface& canvas, const TileDocument& document, int index, const PixelRect& rect)
{
    canvas.setBrushColor(integerOf(document.fillColorList.at(index)));
    canvas.fillRect(rect);
    canvas.setFontColor(integerOf(document.textColorList.at(index)));
    canvas.setFontBold(true);
    canvas.drawText(33, rect.top, document.textList.at(index));
    canvas.setFontBold(false);
    const int h1 = canvas.textHeight(" ");
    canvas.setFontSize(9);
    const std::string heightText = "(" + document.heightList.at(index) + ")";
    const int h2 = canvas.textHeight(" ");
    // Both heights are measured in regular weight, h1 before the change to 9 points: with h1 16
    // and h2 12 the small text starts 4 pixels lower.
    canvas.drawText(120, rect.top + h1 - h2, heightText);
    canvas.setFontSize(12);
    if (document.invertList.at(index) == "0")
        return;
    static const std::string mark = cp932("反");
    // Measured after the size is back at 12, so the black box fits the mark.
    const int w = canvas.textWidth(mark);
    canvas.setBrushColor(kBlack);
    canvas.fillRect({3, rect.top, 3 + w, rect.bottom});
    canvas.setFontColor(kWhite);
    canvas.drawText(3, rect.top, mark);
}

} // namespace pelvoran
