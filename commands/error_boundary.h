// The error boundary of every command, in the window and in the exporter alike: whatever a
// command throws ends it there and becomes the text of the error report.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pelvoran {

// The message for memory that ran out, the same in both front ends.
inline constexpr const char* kOutOfMemoryMessage = "システム リソースが足りません";

// Runs `command`. Nothing when it returned; otherwise the error report's text (UTF-8, the full
// stop rule applied) for what it threw: a SystemError's message, kOutOfMemoryMessage for
// std::bad_alloc, the what() of any other std::exception, and a fixed text for anything else.
std::optional<std::string> errorReportOf(const std::function<void()>& command);

} // namespace pelvoran
