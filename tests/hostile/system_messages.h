// The error report texts that the exporter may print: the system's own words, nothing else.
#pragma once

#include <string>

namespace pelvoran::hostile {

// Whether `stderrText` is exactly one of the system's messages followed by a line end.
bool isOneSystemMessage(const std::string& stderrText);

} // namespace pelvoran::hostile
