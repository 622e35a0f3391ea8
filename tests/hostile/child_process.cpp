#include "child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pelvoran::hostile {
namespace {

constexpr uid_t kNobody = 65534;

// The environment of the child: ours without a display, with the offscreen platform, and for a
// sanitized child with the memory limit that RLIMIT_AS cannot give it.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    std::string asanOptions;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("QT_QPA_PLATFORM="))
            continue;
        if (entry.starts_with("ASAN_OPTIONS=")) {
            asanOptions = entry.substr(13);
            continue;
        }
        env.push_back(entry);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    if (childIsSanitized()) {
        // Allocations the system cannot serve fail as they would without the sanitizer.
        env.push_back("ASAN_OPTIONS=" + asanOptions + (asanOptions.empty() ? "" : ":")
                      + "allocator_may_return_null=1:hard_rss_limit_mb=4096");
    }
    return env;
}

void readAvailable(int fd, std::string& into, bool& open)
{
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0)
        into.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        open = false;
}

} // namespace

bool childIsSanitized()
{
#ifdef PELVORAN_CHILD_SANITIZED
    return true;
#else
    return false;
#endif
}

bool canRunAsNobody()
{
    if (geteuid() != 0)
        return false;
    // A container may keep root without the right to change users: try it in a child.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : 1);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ChildOutcome runExporter(const std::vector<std::string>& args, const ChildLimits& limits)
{
    // Everything the child needs is made before fork(): after it only async-signal-safe calls.
    std::vector<std::string> argStrings{PELVORAN_EXPORT_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = childEnvironment();
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        if (!childIsSanitized()) {
            const rlimit as{limits.addressSpace, limits.addressSpace};
            setrlimit(RLIMIT_AS, &as);
        }
        if (limits.fileSize) {
            // A write past the limit then fails with EFBIG instead of killing the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit fsize{*limits.fileSize, *limits.fileSize};
            setrlimit(RLIMIT_FSIZE, &fsize);
        }
        if (limits.asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0}, {errOpen ? errPipe[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR)
            break;
        if (fds[0].revents)
            readAvailable(outPipe[0], outcome.out, outOpen);
        if (fds[1].revents)
            readAvailable(errPipe[0], outcome.err, errOpen);
    }
    close(outPipe[0]);
    close(errPipe[0]);

    // A child that closed its output may still be running: the deadline holds for it too.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, outcome.timedOut ? 0 : WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (done == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                outcome.timedOut = true;
                kill(pid, SIGKILL);
            } else {
                usleep(10000);
            }
        }
    }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

} // namespace pelvoran::hostile
