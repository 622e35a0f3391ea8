// The one error type of the system: it carries the message that the error report shows.
#pragma once

#include <stdexcept>
#include <string>

namespace pelvoran {

// The message is UTF-8 text, ready for the error report (window) or standard error (exporter).
class SystemError : public std::runtime_error {
public:
    explicit SystemError(const std::string& utf8Message) : std::runtime_error(utf8Message) {}
};

} // namespace pelvoran
