// The comma text: a list of CP932 strings on one line, and back.
#pragma once

#include "document/string_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

// Items joined by commas; an item holding a byte 0x01-0x20, a double quote or a comma is
// quoted with its double quotes doubled. A single empty item gives "" (two double quotes).
// Each item ends at its first NUL byte.
std::string toCommaText(const std::vector<std::string>& items);
std::string toCommaText(const StringList& items);

// Empties `list`, then appends the items that `line` holds. The line ends at its first NUL byte.
// Never fails: every line gives some list.
void fromCommaText(std::string_view line, std::vector<std::string>& list);
// The same into a StringList, which then holds the items in as little memory as they take.
void fromCommaText(std::string_view line, StringList& list);

} // namespace pelvoran
