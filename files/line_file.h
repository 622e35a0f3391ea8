// The line file: CP932 lines, each followed by CR LF, with no byte-order mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

// Writes every line followed by CR LF, replacing the file as a whole (see OutputFile).
// Throws SystemError "ファイル %s を作成できません" or "ストリームへの書き込みエラー".
void SaveLinesToFile(const std::vector<std::string>& lines, const std::string& utf8Path);

// The lines of the file. A line ends at CR LF, at a lone CR and at LF; a NUL byte ends the
// text. Throws SystemError "ファイル %s は開けません" when the file cannot be read.
std::vector<std::string> LoadLinesFromFile(const std::string& utf8Path);

// The splitting of LoadLinesFromFile, on bytes already read.
std::vector<std::string> splitLines(std::string_view bytes);

} // namespace pelvoran
