#include "exporter_runner.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace pelvoran::test {
namespace {

constexpr uid_t kNobody = 65534;

// A folder the user nobody may enter, for what a child run as nobody needs from the build: the
// build may lie under a folder only its owner can enter (a private home, a `mktemp -d` folder).
const ScratchFolder& folderForNobody()
{
    static const ScratchFolder folder;
    return folder;
}

// A copy of `file` in that folder, readable and runnable by everyone; "" when it cannot be made.
std::string copyForNobody(const std::string& file)
{
    const std::string copy = folderForNobody().path(std::filesystem::path(file).filename().string());
    std::error_code error;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (error || chmod(copy.c_str(), 0755) != 0) {
        ADD_FAILURE() << "cannot copy " << file << " for nobody to " << copy;
        return "";
    }
    return copy;
}

// The exporter as nobody may run it, copied once per test program.
const std::string& exporterForNobody()
{
    static const std::string copy = copyForNobody(PELVORAN_EXPORT_PATH);
    return copy;
}

// A sanitizer's options with its suppression file copied where nobody can read it.
std::string optionsForNobody(const std::string& options)
{
    const std::string key = "suppressions=";
    std::string result;
    std::size_t start = 0;
    while (start <= options.size()) {
        const std::size_t end = std::min(options.find(':', start), options.size());
        std::string option = options.substr(start, end - start);
        if (option.starts_with(key))
            option = key + copyForNobody(option.substr(key.size()));
        result += (result.empty() ? "" : ":") + option;
        start = end + 1;
    }
    return result;
}

// Ours without a display, with the platform asked for, and for a sanitized child under a memory
// limit the RSS limit that RLIMIT_AS cannot give it.
std::vector<std::string> childEnvironment(const ExporterLimits& limits)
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
        const bool sanitizerOptions = entry.starts_with("LSAN_OPTIONS=") || entry.starts_with("UBSAN_OPTIONS=");
        if (limits.asNobody && sanitizerOptions) {
            const std::size_t equals = entry.find('=');
            env.push_back(entry.substr(0, equals + 1) + optionsForNobody(entry.substr(equals + 1)));
            continue;
        }
        env.push_back(entry);
    }
    if (limits.platform)
        env.push_back("QT_QPA_PLATFORM=" + *limits.platform);
    env.insert(env.end(), limits.environment.begin(), limits.environment.end());
    if (childIsSanitized() && limits.addressSpace) {
        // Allocations the system cannot serve fail as they would without the sanitizer.
        asanOptions += (asanOptions.empty() ? "" : ":") + std::string("allocator_may_return_null=1:hard_rss_limit_mb=")
                       + std::to_string(*limits.addressSpace >> 20);
    }
    if (!asanOptions.empty())
        env.push_back("ASAN_OPTIONS=" + (limits.asNobody ? optionsForNobody(asanOptions) : asanOptions));
    return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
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

void writeWhenReaderComes(const std::string& fifo, const std::string& bytes, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int fd = -1;
    while ((fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fd < 0)
        return;
    fcntl(fd, F_SETFL, 0);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    close(fd);
}

bool childIsSanitized()
{
#ifdef PELVORAN_CHILD_SANITIZED
    return true;
#else
    return false;
#endif
}

namespace {

// In a child: gives up root's groups and user for nobody's.
bool becomeNobody() { return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0; }

} // namespace

bool canRunAsNobody()
{
    // A container may keep root without the right to change users: try it in a child.
    return geteuid() == 0 && exitStatusOfChild([] { return becomeNobody() ? 0 : 1; }) == 0;
}

int exitStatusOfChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int status = 100;
        try {
            status = body();
        } catch (...) {
            status = 101;
        }
        _exit(status);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

int exitStatusAsNobody(const std::function<int()>& body)
{
    return exitStatusOfChild([&] {
        if (geteuid() == 0 && !becomeNobody())
            return 90;
        return body();
    });
}

ExporterRun runExporter(const std::vector<std::string>& args, const ExporterLimits& limits)
{
    // Everything the child needs is made before fork(): after it only async-signal-safe calls.
    std::vector<std::string> argStrings{limits.asNobody ? exporterForNobody() : std::string(PELVORAN_EXPORT_PATH)};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    const std::vector<char*> argv = pointersTo(argStrings);
    std::vector<std::string> envStrings = childEnvironment(limits);
    const std::vector<char*> envp = pointersTo(envStrings);

    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        if (limits.addressSpace && !childIsSanitized()) {
            const rlimit as{*limits.addressSpace, *limits.addressSpace};
            setrlimit(RLIMIT_AS, &as);
        }
        if (limits.fileSize) {
            // SIGXFSZ as a shell leaves it: that a write past the limit fails with EFBIG
            // instead of killing the process is the program's own doing.
            signal(SIGXFSZ, SIG_DFL);
            const rlimit fsize{*limits.fileSize, *limits.fileSize};
            setrlimit(RLIMIT_FSIZE, &fsize);
        }
        if (limits.asNobody && !becomeNobody())
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    ExporterRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0}, {errOpen ? errPipe[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR)
            break;
        if (fds[0].revents)
            readAvailable(outPipe[0], run.out, outOpen);
        if (fds[1].revents)
            readAvailable(errPipe[0], run.err, errOpen);
    }
    close(outPipe[0]);
    close(errPipe[0]);

    // A child that closed its output may still be running: the deadline holds for it too.
    int status = 0;
    rusage usage {};
    for (;;) {
        const pid_t done = wait4(pid, &status, run.timedOut ? 0 : WNOHANG, &usage);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (done == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                run.timedOut = true;
                kill(pid, SIGKILL);
            } else {
                usleep(10000);
            }
        }
    }
    run.peakResidentKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    if (run.timedOut)
        ADD_FAILURE() << "the exporter did not finish within " << limits.seconds << " s";
    return run;
}

} // namespace pelvoran::test
