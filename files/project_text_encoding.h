// Project files are CP932. A file written as UTF-8 by another tool (山 as E5 B1 B1) would open
// as mojibake (螻ｱ), and a save would make the damage permanent: such a file can be recognised
// and, when the user says so, read as UTF-8 (a save then writes CP932 as always).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

enum class ProjectTextEncoding { Cp932, Utf8 };

// True when `bytes` are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF) holding at least one character beyond ASCII. CP932 Japanese text is almost never
// well-formed UTF-8 (its trail bytes stand alone), so such a file was not written as CP932.
bool isNonAsciiUtf8(std::string_view bytes);

// True when the project file's lines are isNonAsciiUtf8 (a leading byte-order mark aside);
// false also when it cannot be read (opening it reports that).
bool projectFileLooksUtf8(const std::string& path);

// The window's question before it opens `path`, when the file reads as UTF-8 too
// (projectFileLooksUtf8): yes, the default answer, keeps the file's own encoding, Shift-JIS
// (CP932); no reads it as UTF-8. It shows the first line that holds text beyond ASCII read both
// ways, forty characters of each at most, so that the user sees which reading is right.
// Nothing when there is nothing to ask.
std::optional<std::string> utf8ReadingQuestion(const std::string& path);

// The lines read as UTF-8, in CP932: a leading byte-order mark is dropped. Throws SystemError
// messages::notCp932InUtf8File when a line is no UTF-8 or holds a character CP932 lacks.
std::vector<std::string> cp932LinesOfUtf8(std::vector<std::string> lines, const std::string& path);

} // namespace pelvoran
