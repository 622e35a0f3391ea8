// The text of the error report: the message, with a full stop added by the usual rule.
#pragma once

#include <string>

namespace pelvoran {

// Appends "." when the message's last character has a higher character code than ".".
// The message is UTF-8; the last character is the last code point.
std::string errorReportText(const std::string& utf8Message);

} // namespace pelvoran
