// The window's informational options, answered before Qt starts, so that they need no display.
#pragma once

#include <optional>

namespace pelvoran {

// When an argument is -h, --help or --version, prints the usage text or "pelvoran" and the
// project's version to standard output and returns the exit status; otherwise returns nothing
// and the window starts.
std::optional<int> answerInformationOption(int argc, char* argv[]);

} // namespace pelvoran
