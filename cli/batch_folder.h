// The folder a batch writes into must be there before the first strip: one message with the
// system's reason instead of one per input or line.
#pragma once

#include <optional>
#include <string>

namespace pelvoran {

// Nothing when `folder` is a folder that this process may create files in; otherwise the
// message naming it and the system's reason (in the user's language when the system has it).
std::optional<std::string> unusableBatchFolder(const std::string& folder);

} // namespace pelvoran
