// The line file: CP932 lines, each followed by CR LF, with no byte-order mark.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

// Writes every line followed by CR LF, replacing the file as a whole (see OutputFile).
// Throws SystemError messages::cannotCreateFile or messages::kStreamWriteError.
void saveLinesToFile(const std::vector<std::string>& lines, const std::string& path);
// The bytes saveLinesToFile writes: every line followed by CR LF.
std::string lineFileBytes(const std::vector<std::string>& lines);

// The lines of the file. A line ends at CR LF, at a lone CR and at LF; a NUL byte ends the
// text. The file is read once, split as it arrives, and no further than its first `lineLimit`
// lines, so that a reader that needs only those holds no more of a huge file in memory.
// Throws SystemError messages::cannotOpenFile when the file cannot be read or is no regular
// file, messages::fileTooLargeToOpen when it is larger than kLargestInputFileBytes, and
// messages::kOutOfResources when its lines cannot be held.
std::vector<std::string> loadLinesFromFile(const std::string& path,
                                           std::size_t lineLimit = std::numeric_limits<std::size_t>::max());

// The splitting of loadLinesFromFile, on bytes already read.
std::vector<std::string> splitLines(std::string_view bytes);

} // namespace pelvoran
