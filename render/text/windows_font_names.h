// The Windows font names that documents and defaults use, and the metric-compatible families
// that Debian installs in their place.
#pragma once

#include <optional>
#include <string>

namespace pelvoran::text {

// The family that stands in for the Windows family `utf8Family` (compared without regard to
// case), or nothing when it is not one of those names.
std::optional<std::string> windowsFamilySubstitute(const std::string& utf8Family);

} // namespace pelvoran::text
