// pelvoran-export run as a child process under limits: wall-clock time, address space, file
// size, and optionally without root's rights.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelvoran::hostile {

struct ChildLimits {
    int seconds = 120;                                 // killed after this, as a hang guard
    std::uint64_t addressSpace = std::uint64_t{4} << 30; // RLIMIT_AS; not applied under ASan
    std::optional<std::uint64_t> fileSize;             // RLIMIT_FSIZE, with SIGXFSZ ignored
    bool asNobody = false;                             // drop root's rights (uid and gid 65534)
};

struct ChildOutcome {
    bool timedOut = false;
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs the exporter with `args` on the offscreen platform without a display.
ChildOutcome runExporter(const std::vector<std::string>& args, const ChildLimits& limits = {});

// Whether the child runs sanitized, and so needs more time and no address-space limit.
bool childIsSanitized();

// Whether a child can give up root's rights and run as nobody (false when not root).
bool canRunAsNobody();

} // namespace pelvoran::hostile
