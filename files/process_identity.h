// Which process wrote a file, told well enough to judge later whether it still runs: the host,
// the boot of its kernel, its process id and when it started. A process id alone is reused.
#pragma once

#include <cstdint>
#include <string>

namespace pelvoran {

struct ProcessIdentity {
    std::string host;        // the host name (any bytes but NUL)
    std::string boot;        // the kernel's boot id; empty where it cannot be read
    std::int64_t pid = 0;
    std::uint64_t startTicks = 0; // its start, in clock ticks after boot; 0 where unknown

    bool operator==(const ProcessIdentity&) const = default;
};

// The calling process.
ProcessIdentity currentProcess();

// False only when the process has surely ended: it ran on this host and either the kernel has
// booted since or no process with its id and start runs now. Another host's processes cannot be
// seen from here, so they may be running.
bool mayStillRun(const ProcessIdentity& process);

} // namespace pelvoran
