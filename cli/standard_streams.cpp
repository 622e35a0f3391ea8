/*
 * Gives streams paths that the rest of the program can open like files, and turns those paths back
 * into the user's names in messages. readablePath drains an input stream into a memory file;
 * writeImageTo has an image for standard output written to a temporary folder, then copies it out.
 * Both ways record path and given name in one mutex-guarded list, which withGivenNames goes
 * through for each message.
 */
#include "cli/standard_streams.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/file_descriptor.h"
#include "files/whole_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pelvoran {
namespace {

// A path the program reads or writes in place of a name the user gave.
struct StandIn {
    std::string path;
    std::string given;
    bool input = true; // a memory file with an input's bytes, else a temporary output
};

// The stand-ins of the run; the batch's threads read it.
struct GivenNames {
    std::mutex mutex;
    std::vector<StandIn> standIns;
    // The memory files stay open for the process.
    std::vector<FileDescriptor> memoryFiles;
};

GivenNames& givenNames()
{
    static GivenNames names;
    return names;
}

void writeAll(int fd, const char* bytes, std::size_t size, const std::string& messageOnError)
{
    // One write may take only a part: when 60 of 100 bytes are taken, the next round offers the
    // last 40. A result of 0 counts as a failure, so the loop cannot spin.
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw SystemError(messageOnError);
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A regular file, a folder or a name that stat() refuses is opened as it is.
bool isStream(const std::string& given)
{
    if (isStandardStream(given))
        return true;
    struct stat st {};
    return ::stat(given.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string memoryFileOf(const std::string& bytes, const std::string& given)
{
    FileDescriptor fd(::memfd_create("pelvoran-input", MFD_CLOEXEC));
    if (!fd)
        throw SystemError(messages::kOutOfResources);
    writeAll(fd.get(), bytes.data(), bytes.size(), messages::kOutOfResources);
    // Opening this path starts reading at the first byte, although the writes left the
    // descriptor's own position at the end. The number names this file only while the descriptor
    // is open, hence its move into memoryFiles.
    const std::string path = "/proc/self/fd/" + std::to_string(fd.get());
    GivenNames& names = givenNames();
    const std::lock_guard lock(names.mutex);
    names.standIns.push_back({path, given, true});
    names.memoryFiles.push_back(std::move(fd));
    return path;
}

} // namespace

std::string readablePath(const std::string& given)
{
    if (!isStream(given))
        return given;
    {
        GivenNames& names = givenNames();
        const std::lock_guard lock(names.mutex);
        // A stream's bytes can be read only once, so a second request gets the first one's file.
        // The input test matters for "-", under which a standard output image is listed too.
        for (const StandIn& standIn : names.standIns)
            if (standIn.input && standIn.given == given)
                return standIn.path;
    }
    // The lock is released by now: memoryFileOf takes the same mutex, which a thread must not lock
    // twice.
    const std::string bytes =
        isStandardStream(given) ? readWholeStream(STDIN_FILENO, given) : readWholeInput(given);
    return memoryFileOf(bytes, given);
}

std::string withGivenNames(std::string text)
{
    GivenNames& names = givenNames();
    const std::lock_guard lock(names.mutex);
    // Longer paths first: "/proc/self/fd/5" must not take the front of "/proc/self/fd/50".
    std::vector<StandIn> longestFirst = names.standIns;
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const StandIn& a, const StandIn& b) { return a.path.size() > b.path.size(); });
    for (const StandIn& standIn : longestFirst) {
        const std::string& path = standIn.path;
        // The search goes on after the inserted name, so that a name which itself contains the
        // path is not replaced again without end.
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + standIn.given.size()))
            text.replace(at, path.size(), standIn.given);
    }
    return text;
}

StandardOutputImage::StandardOutputImage(ImageFormat format)
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "pelvoran-export-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern has to be a writable string, and makes a
    // folder that only this user can enter.
    if (error || ::mkdtemp(pattern.data()) == nullptr)
        throw SystemError(messages::cannotCreateFile(kStandardStreamName));
    folder_ = pattern;
    path_ = folder_ + "/image" + imageFormatInfo(format).extension;
    GivenNames& names = givenNames();
    const std::lock_guard lock(names.mutex);
    names.standIns.push_back({path_, kStandardStreamName, false});
}

StandardOutputImage::~StandardOutputImage()
{
    // With an error code, a failed removal throws nothing out of the destructor. The list entry
    // stays, so later messages still say "-".
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

void StandardOutputImage::copyToStandardOutput() const
{
    // Opened by the program's own name for it: the folder is private to this process.
    const FileDescriptor image(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!image)
        throw SystemError(messages::kStreamWriteError);
    char piece[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(image.get(), piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SystemError(messages::kStreamWriteError);
        if (n == 0)
            return;
        writeAll(STDOUT_FILENO, piece, static_cast<std::size_t>(n), messages::kStreamWriteError);
    }
}

void writeImageTo(const std::string& output, ImageFormat format, const std::function<bool(const std::string&)>& write)
{
    if (!isStandardStream(output)) {
        write(output);
        return;
    }
    const StandardOutputImage image(format);
    // Standard output gets bytes only after write has returned true; on false or an exception the
    // temporary folder is just removed.
    if (write(image.path()))
        image.copyToStandardOutput();
}

bool standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

} // namespace pelvoran
