// File names as the system holds them (UTF-8) and as Qt takes them.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace pelvoran {

// The Qt name of a UTF-8 path; nothing when the bytes would not name the same file again
// (not valid UTF-8, or holding a NUL), so that no other file is ever written or read instead.
std::optional<QString> qtPathOf(const std::string& utf8Path);

} // namespace pelvoran
