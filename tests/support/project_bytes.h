// Project files as bytes, line by line: CR LF after every line, texts in the bytes given
// (CP932 for a file the program writes; use cp932() for text from the source).
#pragma once

#include "tile_builder.h"

#include <string>
#include <vector>

namespace pelvoran::test {

inline const std::string kProjectHeader = "Pelvoran SE";
// The settings line of a new document: version, margin 6, frame width 3, corner 25 %,
// scale 100 %, background white.
inline const std::string kDefaultSettings = "SE1.00,6,3,25,100,16777215";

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

// The header, the settings line and the eight list lines of `count` tiles equal to `t`.
inline std::string uniformProject(int count, const Tile& t, const std::string& settings = kDefaultSettings)
{
    return lineFile({kProjectHeader, settings, repeated(t.text, count), repeated(t.height, count),
                     repeated(t.invert, count), repeated(t.textColor, count), repeated(t.fillColor, count),
                     repeated(t.frameColor, count), repeated(t.shape, count), repeated(t.vAlign, count)});
}

// One tile `t` under the default settings with the margin, frame width, corner and scale given.
inline std::string withSettings(const std::string& margin, const std::string& frameWidth, const std::string& corner,
                                const std::string& scale, const Tile& t)
{
    return uniformProject(1, t, "SE1.00," + margin + "," + frameWidth + "," + corner + "," + scale + ",16777215");
}

} // namespace pelvoran::test
