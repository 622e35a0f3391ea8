// The hidden temporaries of output files, ".<name>.pelvoran-tmp-" and sixteen random lowercase
// hexadecimal digits, beside their target, and the removal of those that a process killed while
// writing left behind.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace pelvoran {

// A fresh hidden temporary name for the target `name` (one path component); `name` is
// shortened so that the whole stays within 255 bytes.
std::string hiddenTemporaryName(std::string_view name);

// Whether `name` has exactly the form that hiddenTemporaryName gives.
bool isHiddenTemporaryName(std::string_view name);

// How long a temporary may stand unchanged before it counts as left behind: no write of the
// program pauses that long.
inline constexpr std::time_t kStaleTemporarySeconds = 60 * 60;

// Removes from `folder` (a descriptor) the hidden temporaries that are regular files of the
// caller's own (effective uid) with one link, last changed more than kStaleTemporarySeconds
// before `now`. Others' files, files linked elsewhere too and everything else stay; a folder
// that cannot be read is left as it is.
// `alsoStale`, when given, names more temporaries of the same kind (another writer's).
void removeStaleTemporaries(int folder, std::time_t now, bool (*alsoStale)(std::string_view name) = nullptr);

// removeStaleTemporaries, unless this process swept the same folder (device and inode) less
// than kStaleTemporarySeconds before `now`: nothing can have gone stale since. A batch into a
// folder of many files reads it once, and a long window session again at most once an hour.
void removeStaleTemporariesOnce(int folder, std::time_t now);

// Makes removeStaleTemporariesOnce sweep every folder again: for a test that removes folders
// and makes new ones, whose inodes may be the old ones', in one process.
void forgetSweptFolders();

// How many folders this process has read through removeStaleTemporaries so far.
std::uint64_t staleTemporarySweepsSoFar();

} // namespace pelvoran
