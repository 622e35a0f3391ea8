// pelvoran-export run as a child process without a display, optionally under limits: wall-clock
// time, address space, file size, and without root's rights. Also any test body in a child.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelvoran::test {

struct ExporterLimits {
    int seconds = 600;                            // a hang: killed after this, and the test fails
    std::optional<std::uint64_t> addressSpace{};  // RLIMIT_AS; a sanitized child gets an RSS limit instead
    std::optional<std::uint64_t> fileSize{};      // RLIMIT_FSIZE, SIGXFSZ left at its default
    bool asNobody = false;                        // drop root's rights (uid and gid 65534), run a copy nobody can reach
    std::optional<std::string> platform{};        // QT_QPA_PLATFORM; none when not given
    std::vector<std::string> environment{};       // more NAME=value entries
};

struct ExporterRun {
    bool timedOut = false;
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
    long peakResidentKilobytes = 0; // the child's ru_maxrss
};

// Runs the exporter with `args`, with our environment less DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM.
ExporterRun runExporter(const std::vector<std::string>& args, const ExporterLimits& limits = {});

// Writes `bytes` into the FIFO once a reader has opened it, giving up after `seconds`. It waits
// for the reader without blocking, so that a run that never opens the FIFO cannot hang a test.
void writeWhenReaderComes(const std::string& fifo, const std::string& bytes, int seconds);

// Whether the exporter runs sanitized, and so needs more time and no address-space limit.
bool childIsSanitized();

// Whether a child can give up root's rights and run as nobody (false when not root).
bool canRunAsNobody();

// Runs `body` in a forked child and gives its exit status, 128 + the signal that ended it,
// 101 for an exception, or -1 when there is no child.
int exitStatusOfChild(const std::function<int()>& body);
// The same with the child run as nobody when the test runs as root (90 when it cannot change).
int exitStatusAsNobody(const std::function<int()>& body);

} // namespace pelvoran::test
