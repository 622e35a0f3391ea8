#include "files/process_identity.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits.h>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace pelvoran {
namespace {

// A small file of /proc, whole; nothing when it cannot be read.
std::optional<std::string> readProcFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || text.size() > 64 * 1024) {
            ::close(fd);
            if (n < 0)
                return std::nullopt;
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string bootId()
{
    std::string id = readProcFile("/proc/sys/kernel/random/boot_id").value_or("");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'))
            return {};
    return id;
}

// Field 22 of /proc/<pid>/stat; the name in field 2 may hold spaces and parentheses, so the
// fields are counted from its last closing parenthesis.
std::optional<std::uint64_t> startTicksOf(std::int64_t pid)
{
    const std::optional<std::string> stat = readProcFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat)
        return std::nullopt;
    std::size_t at = stat->rfind(')');
    if (at == std::string::npos)
        return std::nullopt;
    // After the name: field 3 is the state; the start is 19 fields further.
    for (int field = 2; field < 22; ++field) {
        at = stat->find(' ', at + 1);
        if (at == std::string::npos)
            return std::nullopt;
    }
    std::uint64_t ticks = 0;
    bool any = false;
    for (std::size_t i = at + 1; i < stat->size() && (*stat)[i] >= '0' && (*stat)[i] <= '9'; ++i) {
        if (ticks > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        ticks = ticks * 10 + static_cast<std::uint64_t>((*stat)[i] - '0');
        any = true;
    }
    if (!any)
        return std::nullopt;
    return ticks;
}

std::string hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace

ProcessIdentity currentProcess()
{
    ProcessIdentity self;
    self.host = hostName();
    self.boot = bootId();
    self.pid = ::getpid();
    self.startTicks = startTicksOf(self.pid).value_or(0);
    return self;
}

bool mayStillRun(const ProcessIdentity& process)
{
    const ProcessIdentity self = currentProcess();
    if (process.host != self.host)
        return true;
    if (!process.boot.empty() && !self.boot.empty() && process.boot != self.boot)
        return false;
    if (process.pid <= 0 || process.pid > INT_MAX)
        return false;
    if (process.startTicks != 0) {
        const std::optional<std::uint64_t> now = startTicksOf(process.pid);
        if (now)
            return *now == process.startTicks;
    }
    // Without /proc only the id can be asked: EPERM is a process of another user's.
    return ::kill(static_cast<pid_t>(process.pid), 0) == 0 || errno == EPERM;
}

} // namespace pelvoran
