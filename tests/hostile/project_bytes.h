// Project files as bytes, built line by line for the hostile cases.
#pragma once

#include <string>
#include <vector>

namespace pelvoran::hostile {

inline const std::string kHeaderLine = "Pelvoran SE";
inline const std::string kDefaultSettings = "SE1.00,6,3,25,100,16777215";

// One tile's eight values in file order; every tile of a uniform file has the same.
struct TileItems {
    std::string text = "A";
    std::string height = "30";
    std::string invert = "0";
    std::string textColor = "0";
    std::string fillColor = "16777215";
    std::string frameColor = "0";
    std::string shape = "0";
    std::string vAlign = "3";
};

// `item` `count` times, separated by commas.
inline std::string repeated(const std::string& item, int count)
{
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            line += ',';
        line += item;
    }
    return line;
}

// Every line followed by CR LF.
inline std::string lineFile(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The header, the settings line and the eight list lines of `count` equal tiles.
inline std::string uniformProject(int count, const TileItems& t = {}, const std::string& settings = kDefaultSettings)
{
    return lineFile({kHeaderLine, settings, repeated(t.text, count), repeated(t.height, count),
                     repeated(t.invert, count), repeated(t.textColor, count), repeated(t.fillColor, count),
                     repeated(t.frameColor, count), repeated(t.shape, count), repeated(t.vAlign, count)});
}

// One tile with the default values under other settings.
inline std::string withSettings(const std::string& margin, const std::string& frameWidth, const std::string& corner,
                                const std::string& scale, const TileItems& t = {})
{
    return uniformProject(1, t, "SE1.00," + margin + "," + frameWidth + "," + corner + "," + scale + ",16777215");
}

} // namespace pelvoran::hostile
