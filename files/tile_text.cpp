/*
 * Converts tiles to comma text, one line per tile, and back. The plain form has eight values; the
 * own form adds the display text as a ninth, while reading the plain form rebuilds it from the
 * values. Reading is all or nothing: one unsuitable line discards the tiles already read.
 */
#include "files/tile_text.h"

#include "document/cp932.h"
#include "document/integer_text.h"
#include "files/comma_text.h"

namespace pelvoran {
namespace {

std::vector<std::string> valuesOf(const TileEntries& tile, bool withDisplay)
{
    const TileValues& v = tile.values;
    // This order is the column order: tileOf assigns by the same positions and tilesOf checks
    // numbers by index, so the three must change together.
    std::vector<std::string> values{v.text, v.height, v.invert, v.textColor, v.fillColor, v.frameColor, v.shape, v.vAlign};
    if (withDisplay)
        values.push_back(tile.displayText);
    return values;
}

std::string linesOf(const std::vector<TileEntries>& tiles, bool withDisplay)
{
    std::string text;
    for (const TileEntries& tile : tiles) {
        text += toCommaText(valuesOf(tile, withDisplay));
        text += '\n';
    }
    return text;
}

// The non-blank lines of `text`, without their line ends.
std::vector<std::string_view> linesIn(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further '\n', end is npos: substr takes the whole rest and text becomes empty,
        // which ends the loop. So "a\r\nb" gives "a" and "b".
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.push_back(line);
    }
    return lines;
}

// Moves the first eight strings out of values, so the caller must have checked the count
// beforehand.
TileEntries tileOf(std::vector<std::string>& values)
{
    TileEntries tile;
    TileValues& v = tile.values;
    std::string* fields[] = {&v.text, &v.height, &v.invert, &v.textColor, &v.fillColor, &v.frameColor, &v.shape, &v.vAlign};
    for (std::size_t i = 0; i < 8; ++i)
        *fields[i] = std::move(values[i]);
    return tile;
}

std::optional<std::vector<TileEntries>> tilesOf(std::string_view text, bool own)
{
    const std::size_t fields = own ? 9 : 8;
    std::vector<TileEntries> tiles;
    std::vector<std::string> values;
    for (std::string_view line : linesIn(text)) {
        fromCommaText(line, values);
        // The count also tells the forms apart: a nine-value line is refused as plain text.
        if (values.size() != fields)
            return std::nullopt;
        if (!own) {
            // Columns 0 and 2, the text and the invert value, are left out and may hold any
            // string; the others must parse as integers.
            for (std::size_t i : {1, 3, 4, 5, 6, 7}) {
                if (!parseIntegerText(values[i]))
                    return std::nullopt;
            }
        }
        std::string display = own ? std::move(values[8]) : std::string();
        TileEntries tile = tileOf(values);
        if (!own) {
            // Static, so each mark is converted to CP932 once, on first use.
            static const std::string filled = cp932("■");
            static const std::string empty = cp932("□");
            const TileValues& v = tile.values;
            // Text "A" with height "30" and no inversion gives "□A (30)"; the number is printed
            // from the parsed height, not copied from the column.
            display = (isInverted(v.invert) ? filled : empty) + v.text + " (" + decimalText(integerOf(v.height)) + ")";
        }
        tile.displayText = std::move(display);
        tiles.push_back(std::move(tile));
    }
    // Empty or blank input gives nullopt, so a returned list holds at least one tile.
    if (tiles.empty())
        return std::nullopt;
    return tiles;
}

} // namespace

std::string tilesAsPlainText(const std::vector<TileEntries>& tiles) { return linesOf(tiles, false); }
std::string tilesAsOwnText(const std::vector<TileEntries>& tiles) { return linesOf(tiles, true); }

std::optional<std::vector<TileEntries>> tilesOfPlainText(std::string_view cp932Text) { return tilesOf(cp932Text, false); }
std::optional<std::vector<TileEntries>> tilesOfOwnText(std::string_view cp932Text) { return tilesOf(cp932Text, true); }

} // namespace pelvoran
