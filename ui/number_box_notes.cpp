#include "ui/number_box_notes.h"

#include <cmath>
#include <cstdlib>

namespace pelvoran {
namespace {

// The value as text, and its magnitude (which INT32_MIN has too, in 64 bits).
QString numberText(std::int32_t value) { return QString::number(value); }
QString magnitudeText(std::int32_t value) { return QString::number(std::llabs(std::int64_t{value})); }

QString marginDrawnAs(std::int32_t value)
{
    if (value >= 0)
        return {};
    return QStringLiteral("%1 では余白を %1 ピクセルとして描き、文字が枠からはみ出します。").arg(numberText(value));
}

// The pen draws an outline of width 0 one pixel wide, and ignores a negative width.
QString frameWidthDrawnAs(std::int32_t value)
{
    if (value == 0)
        return QStringLiteral("0 では枠を 1 ピクセルの幅で描き、隣の文字と枠を重ねません。");
    if (value < 0)
        return QStringLiteral("%1 では枠の幅を変えず、前に描いた幅のまま描きます。").arg(numberText(value));
    return {};
}

// The corner ellipse takes the size of the percentage of the box's height, its sign aside.
QString cornerPercentDrawnAs(std::int32_t value)
{
    if (value == 0)
        return QStringLiteral("0 では角を丸めずに描きます。");
    if (value < 0)
        return QStringLiteral("%1 では %2 と同じ丸みで描きます。").arg(numberText(value), magnitudeText(value));
    return {};
}

QString scalePercentDrawnAs(std::int32_t value)
{
    if (value == 0)
        return QStringLiteral("0 では余白と枠幅を 0 とし、文字をすべてフォントの既定の高さ (16 ピクセル) で描きます。");
    if (value < 0)
        return QStringLiteral("%1 では余白・枠幅・文字の高さを負の倍率で求め、ほぼ 0 % として描きます。").arg(numberText(value));
    return {};
}

} // namespace

// Size 0 asks the font for its default height; a negative size for a cell height, which at
// 100 % is the points at 96 dots per inch.
QString heightDrawnAs(std::int32_t value)
{
    if (value == 0)
        return QStringLiteral("0 では文字をフォントの既定の高さ (16 ピクセル) で描きます。");
    if (value < 0) {
        const long long cell = std::llround(static_cast<double>(std::llabs(std::int64_t{value})) * 96.0 / 72.0);
        return QStringLiteral("%1 では文字を文字セルの高さ %2 ピクセル (サイズ調整 100 % のとき) で描きます。")
            .arg(numberText(value))
            .arg(cell);
    }
    return {};
}

DrawnAsNote drawnAsNoteOf(const GeneralSetting& setting)
{
    if (&setting == &general_setting::margin)
        return marginDrawnAs;
    if (&setting == &general_setting::frameWidth)
        return frameWidthDrawnAs;
    if (&setting == &general_setting::cornerPercent)
        return cornerPercentDrawnAs;
    return scalePercentDrawnAs;
}

} // namespace pelvoran
