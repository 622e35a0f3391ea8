// The hidden temporaries of output files, ".<name>.pelvoran-XXXXXX" beside their target, and
// the removal of those that a process killed while writing left behind.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace pelvoran {

// A fresh hidden temporary name for the target `name` (one path component), with six random
// letters or digits; `name` is shortened so that the whole stays within 255 bytes.
std::string hiddenTemporaryName(std::string_view name);

// Whether `name` has the form that hiddenTemporaryName gives.
bool isHiddenTemporaryName(std::string_view name);

// How long a temporary may stand unchanged before it counts as left behind: no write of the
// program pauses that long.
inline constexpr std::time_t kStaleTemporarySeconds = 60 * 60;

// Removes from `folder` (a descriptor) the hidden temporaries that are regular files of the
// caller's own (effective uid) and were last changed more than kStaleTemporarySeconds before
// `now`. Others' files and everything else stay; a folder that cannot be read is left as it is.
void removeStaleTemporaries(int folder, std::time_t now);

} // namespace pelvoran
