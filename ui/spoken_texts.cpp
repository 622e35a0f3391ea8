/*
 * Turns document entries into short Japanese phrases for speech. The list readers all go through
 * entry(), which checks the row, so a missing value becomes a spoken placeholder instead of a
 * failed access. One helper per kind of attribute decodes the stored CP932 string, and spokenTile
 * and spokenPreview join the parts with "、".
 */
#include "ui/spoken_texts.h"

#include "document/integer_text.h"
#include "document/tile_shape.h"
#include "ui/qt_color.h"

#include <array>
#include <optional>

namespace pelvoran {
namespace {

struct NamedColor {
    ColorValue color;
    const char* name;
};

// The names are UTF-8 literals, unlike the document's CP932 strings, and so are read with
// fromUtf8.
constexpr std::array<NamedColor, 16> kNamedColors{{
    {colorOf(0, 0, 0), "黒"},         {colorOf(128, 0, 0), "栗色"},   {colorOf(0, 128, 0), "緑"},
    {colorOf(128, 128, 0), "オリーブ"}, {colorOf(0, 0, 128), "紺"},     {colorOf(128, 0, 128), "紫"},
    {colorOf(0, 128, 128), "青緑"},    {colorOf(128, 128, 128), "灰色"}, {colorOf(192, 192, 192), "銀色"},
    {colorOf(255, 0, 0), "赤"},        {colorOf(0, 255, 0), "ライム"},  {colorOf(255, 255, 0), "黄"},
    {colorOf(0, 0, 255), "青"},        {colorOf(255, 0, 255), "赤紫"},  {colorOf(0, 255, 255), "水色"},
    {colorOf(255, 255, 255), "白"},
}};

// Checks the row against this list's own count, so one row number can be used on lists of
// different lengths.
std::optional<std::string> entry(const StringList& list, int row)
{
    if (row < 0 || row >= list.count())
        return std::nullopt;
    return list.at(row);
}

// An empty entry stays empty here; spokenText is the variant that says so aloud.
QString spokenEntry(const StringList& list, int row)
{
    const std::optional<std::string> text = entry(list, row);
    return text ? qStringOfCp932(*text) : QStringLiteral("?");
}

// A stored colour: its name when it is an integer, else the entry as stored.
QString spokenColorEntry(const StringList& list, int row)
{
    const std::optional<std::string> text = entry(list, row);
    if (!text)
        return QStringLiteral("?");
    // Red is the low byte, so a stored "255" is 0x000000FF and is spoken as "赤".
    const std::optional<std::int32_t> value = parseIntegerText(*text);
    return value ? spokenColor(*value) : qStringOfCp932(*text);
}

// The shape and the position that the tile is drawn with.
QString spokenShapeEntry(const StringList& list, int row)
{
    const std::optional<std::string> text = entry(list, row);
    if (!text)
        return QStringLiteral("?");
    // Decoded to a shape and then back to a caption, so an entry is spoken as the shape it
    // resolves to, not as its stored text.
    const TileShape shape = tileShapeOf(shapeIndexOf(*text));
    for (const ShapeItem& item : kShapeItems) {
        if (item.shape == shape)
            return QString::fromUtf8(item.caption);
    }
    return QStringLiteral("?");
}

QString spokenVAlignEntry(const StringList& list, int row)
{
    const std::optional<std::string> text = entry(list, row);
    if (!text)
        return QStringLiteral("?");
    // Bottom leaves the switch for the last return, which also gives the function a result after
    // the switch.
    switch (tilePositionOf(positionIndexOf(*text))) {
    case TilePosition::Top:
        return QStringLiteral("上");
    case TilePosition::Centre:
        return QStringLiteral("中央");
    case TilePosition::Bottom:
        break;
    }
    return QStringLiteral("下");
}

QString spokenText(const StringList& list, int row)
{
    const std::optional<std::string> text = entry(list, row);
    if (!text)
        return QStringLiteral("?");
    // An empty text is said as "(空)", which keeps it apart from a missing entry, "?", and from
    // silence.
    return text->empty() ? QStringLiteral("(空)") : qStringOfCp932(*text);
}

} // namespace

QString spokenColor(ColorValue color)
{
    // A name needs an exact match: 0, 0, 255 is "青", but 0, 0, 254 is spoken by its numbers.
    for (const NamedColor& named : kNamedColors) {
        if (named.color == color)
            return QString::fromUtf8(named.name);
    }
    return QStringLiteral("RGB %1, %2, %3").arg(redOf(color)).arg(greenOf(color)).arg(blueOf(color));
}

QString spokenTile(const TileDocument& d, int row)
{
    // Read ahead of the list because it has three outcomes: missing, inverted and not inverted.
    const std::optional<std::string> invert = entry(d.invertList, row);
    // The order here is the order of speech. The lists are read separately, so a gap in one spoils
    // just its own part.
    QStringList parts = {
        spokenText(d.textList, row),
        QStringLiteral("高さ ") + spokenEntry(d.heightList, row),
        QStringLiteral("文字の色 ") + spokenColorEntry(d.textColorList, row),
        QStringLiteral("塗りの色 ") + spokenColorEntry(d.fillColorList, row),
        QStringLiteral("枠の色 ") + spokenColorEntry(d.frameColorList, row),
        spokenShapeEntry(d.shapeList, row),
        QStringLiteral("垂直位置 ") + spokenVAlignEntry(d.vAlignList, row),
        !invert ? QStringLiteral("色の反転 ?")
        : isInverted(*invert) ? QStringLiteral("色の反転 あり")
                              : QStringLiteral("色の反転 なし"),
    };
    return parts.join(QStringLiteral("、"));
}

QString spokenPreview(int stripWidth, int stripHeight, const TileDocument& document, int selectedRow)
{
    QStringList parts;
    // Both sides must be positive; a strip with one side zero is spoken as no image.
    if (stripWidth > 0 && stripHeight > 0)
        parts << QStringLiteral("幅 %1、高さ %2 ピクセル").arg(stripWidth).arg(stripHeight);
    else
        parts << QStringLiteral("画像なし");
    parts << QStringLiteral("文字 %1 個").arg(document.tileCount());
    // Rows count from 0 but are spoken from 1, so row 0 is "1 番目". The tile's text is filled in
    // last, because a "%2" inside it would otherwise be taken as a placeholder by a later arg(). A
    // row outside the tile count is spoken as no selection.
    if (selectedRow >= 0 && selectedRow < document.tileCount())
        parts << QStringLiteral("選択 %1 番目「%2」").arg(selectedRow + 1).arg(spokenText(document.textList, selectedRow));
    else
        parts << QStringLiteral("選択なし");
    return parts.join(QStringLiteral("、"));
}

} // namespace pelvoran
