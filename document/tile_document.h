// The tiles of a strip: eight index-aligned attribute lists and the display list,
// the strip-wide settings, and the font of the tile texts. The lists are the document's
// TextList to VAlignList in camelCase.
#pragma once

#include "document/color_value.h"
#include "document/general_settings.h"
#include "document/string_list.h"

#include <array>
#include <string>

namespace pelvoran {

// The eight attribute values of one tile, encoded as the lists hold them.
struct TileValues {
    std::string text;
    std::string height;
    std::string invert;
    std::string textColor;
    std::string fillColor;
    std::string frameColor;
    std::string shape;
    std::string vAlign;

    bool operator==(const TileValues&) const = default;
};

struct TileDocument {
    StringList textList;
    StringList heightList;
    StringList invertList;     // exactly "0" is plain, every other text inverted
    StringList textColorList;
    StringList fillColorList;
    StringList frameColorList;
    StringList shapeList;      // "0" rectangle, "1" rounded, "2" circle, "3" ellipse
    StringList vAlignList;     // "1" top, "2" centre, "3" bottom
    StringList displayList;    // one entry per tile; its count is the tile count

    int tileCount() const { return displayList.count(); }

    // The eight attribute lists in their fixed order (also the project file's line order).
    std::array<StringList*, 8> attributeLists();
    std::array<const StringList*, 8> attributeLists() const;
    // The nine lists: the attribute lists, then displayList.
    std::array<StringList*, 9> allLists();
    std::array<const StringList*, 9> allLists() const;

    void appendTile(const TileValues& values, std::string displayText);
    void insertTile(int index, const TileValues& values, std::string displayText);
    void deleteTile(int index);
    // Sets the nine entries of tile `index`; every list must hold that index (checked first).
    void replaceTile(int index, const TileValues& values, std::string displayText);
    // Moves tile `from` so that it stands at index `to`, in all nine lists; every list must hold
    // both indexes (checked first, so that a failure changes nothing).
    void moveTile(int from, int to);
    void clearTiles();

    bool operator==(const TileDocument&) const = default;
};

// Exactly "0" is a plain tile; every other text, the empty one included, is inverted.
inline bool isInverted(const std::string& invertEntry) { return invertEntry != "0"; }

// The strip-wide settings; the first four are the texts of their boxes, read where used
// (Margin, FrameWidth, CornerPercent and ScalePercent; the methods give their values).
struct DocumentSettings {
    std::string marginText = general_setting::margin.defaultText;
    std::string frameWidthText = general_setting::frameWidth.defaultText;
    std::string cornerPercentText = general_setting::cornerPercent.defaultText;
    std::string scalePercentText = general_setting::scalePercent.defaultText;
    ColorValue backgroundColor = kWhite;

    // The four texts in the order of kGeneralSettings.
    std::array<std::string*, kGeneralSettingCount> texts()
    {
        return {&marginText, &frameWidthText, &cornerPercentText, &scalePercentText};
    }
    std::array<const std::string*, kGeneralSettingCount> texts() const
    {
        return {&marginText, &frameWidthText, &cornerPercentText, &scalePercentText};
    }

    std::int32_t margin() const;
    std::int32_t frameWidth() const;
    std::int32_t cornerPercent() const;
    std::int32_t scalePercent() const;

    // The texts and colour that New sets.
    void reset() { *this = DocumentSettings{}; }

    bool operator==(const DocumentSettings&) const = default;
};

// The font of every tile text; the renderer replaces size and colour per tile.
struct TileFont {
    std::string name;          // CP932 face name, as shown and written to SVG
    int charset = 128;         // Shift-JIS
    int height = -27;          // negative: character height in pixels; positive: cell height
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    // "ＭＳ ゴシック", 27-pixel character height, no style.
    static TileFont startUp();

    bool operator==(const TileFont&) const = default;
};

// The anti-aliasing choice: the supersampling factor k.
enum class AntialiasMode { None = 1, Samples2x2 = 2, Samples4x4 = 4 };
inline int supersamplingFactor(AntialiasMode mode) { return static_cast<int>(mode); }

} // namespace pelvoran
