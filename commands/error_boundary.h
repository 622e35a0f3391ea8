// The error boundary of every command, in the window and in the exporter alike: whatever a
// command throws ends it there and becomes the text of the error report.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pelvoran {

// Runs `command`. Nothing when it returned; otherwise the error report's text (UTF-8, the full
// stop rule applied) for what it threw: a SystemError's message, messages::kOutOfResources for
// std::bad_alloc, the what() of any other std::exception, and messages::kUnexpectedError for
// anything else.
std::optional<std::string> errorReportOf(const std::function<void()>& command);

} // namespace pelvoran
