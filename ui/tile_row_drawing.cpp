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

void ListBox1DrawItem(DrawingSurface& canvas, const TileDocument& document, int index, const PixelRect& rect)
{
    canvas.setBrushColor(integerOf(document.FillColorList.at(index)));
    canvas.FillRect(rect);
    canvas.setFontColor(integerOf(document.TextColorList.at(index)));
    canvas.setFontBold(true);
    canvas.TextOut(33, rect.top, document.TextList.at(index));
    canvas.setFontBold(false);
    const int h1 = canvas.TextHeight(" ");
    canvas.setFontSize(9);
    const std::string heightText = "(" + document.HeightList.at(index) + ")";
    const int h2 = canvas.TextHeight(" ");
    canvas.TextOut(120, rect.top + h1 - h2, heightText);
    canvas.setFontSize(12);
    if (document.InvertList.at(index) == "0")
        return;
    static const std::string mark = cp932("反");
    const int w = canvas.TextWidth(mark);
    canvas.setBrushColor(kBlack);
    canvas.FillRect({3, rect.top, 3 + w, rect.bottom});
    canvas.setFontColor(kWhite);
    canvas.TextOut(3, rect.top, mark);
}

} // namespace pelvoran
