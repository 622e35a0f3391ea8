// The file names of a text file's strips: a pattern with the line number and the line's first
// characters, made safe to stand as one name in the output folder.
#pragma once

#include <string>
#include <string_view>

namespace pelvoran {

// Names by line number alone: "0001", "0002"...
inline constexpr const char* kDefaultNamePattern = "{n}";
// How many characters of the line {text} takes.
inline constexpr std::size_t kNameTextCharacters = 16;

// Throws UsageError for a '{' that starts neither {n} nor {text}.
void checkNamePattern(std::string_view pattern);

// The pattern with {n} as the line number in at least four digits and {text} as the line's
// first kNameTextCharacters characters, then made safe (safeFileName). No extension.
std::string nameOfLine(std::string_view pattern, int lineNumber, std::string_view utf8Line);

// `name` as one file name: every '/' and every control character (C0, DEL, C1) becomes '_', and
// so does a leading '.', so that the name stays in its folder, is not hidden and is never "."
// or "..". An empty name becomes "_".
std::string safeFileName(std::string_view utf8Name);

} // namespace pelvoran
