#include "files/recovery_folder.h"

#include "files/input_file.h"
#include "files/output_file.h"
#include "files/output_target.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran {
namespace {

constexpr std::string_view kWindowPrefix = "window-";
constexpr std::string_view kDeclinedPrefix = "declined-";
constexpr std::string_view kSuffix = ".recovery";
constexpr std::size_t kDigits = 16;
constexpr std::string_view kHex = "0123456789abcdef";
// A project file's limit, and room for the header.
constexpr std::uint64_t kLargestRecoveryFileBytes = kLargestInputFileBytes + kLongestRecoveryHeaderBytes;

// The digits of a name "<prefix><16 hex digits>.recovery"; empty when it has another form.
std::string_view digitsOf(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + kDigits + kSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kSuffix))
        return {};
    const std::string_view digits = name.substr(prefix.size(), kDigits);
    return digits.find_first_not_of(kHex) == std::string_view::npos ? digits : std::string_view();
}

std::string randomDigits()
{
    std::array<unsigned char, kDigits / 2> noise{};
    if (::getrandom(noise.data(), noise.size(), GRND_NONBLOCK) != static_cast<ssize_t>(noise.size())) {
        // Without the kernel's randomness: the process, the time and a count, mixed.
        static std::atomic<std::uint64_t> count{0};
        std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                            ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++count * 0x9E3779B97F4A7C15ULL);
        for (unsigned char& n : noise) {
            n = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string digits;
    for (const unsigned char n : noise) {
        digits += kHex[n >> 4];
        digits += kHex[n & 0xF];
    }
    return digits;
}

// The folder `name` in `parent`, made where missing; nothing when it is a link, no folder or
// another user's. `tighten`: its mode is made 0700; otherwise others may not write it.
FileDescriptor ownFolder(int parent, const char* name, bool tighten)
{
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return {};
    FileDescriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder || ::fstat(folder.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // The recovery folder, our own and opened as itself, is kept to its owner without a race;
    // the folder above it need only be closed to others' writes.
    if (tighten ? (st.st_mode & 077) != 0 && ::fchmod(folder.get(), 0700) != 0 : (st.st_mode & 022) != 0)
        return {};
    return folder;
}

// The file `name`, opened as itself, when it is a regular file of the caller's with one link.
FileDescriptor openOwnFile(int folder, const std::string& name, struct stat& st)
{
    FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
        return {};
    return file;
}

// Up to `limit` bytes from the start of the file; nothing on a read error.
std::optional<std::string> readUpTo(int fd, std::uint64_t limit)
{
    std::string bytes;
    char piece[64 * 1024];
    while (bytes.size() < limit) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, limit - bytes.size()));
        const ssize_t n = ::read(fd, piece, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(piece, static_cast<std::size_t>(n));
    }
    return bytes;
}

// The names in the folder, as readdir gives them.
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return names;
    DIR* entries = ::fdopendir(listing.get());
    if (entries == nullptr)
        return names;
    listing.release(); // closedir() closes it
    while (const dirent* entry = ::readdir(entries))
        names.emplace_back(entry->d_name);
    ::closedir(entries);
    return names;
}

// The header of a window's file, with when it was last written; nothing for any other file.
// A damaged file of ours has no header.
struct WindowFile {
    std::string name;
    std::optional<RecoveryHeader> header;
    std::time_t written = 0;
};

std::optional<WindowFile> windowFile(int folder, const std::string& name)
{
    if (digitsOf(name, kWindowPrefix).empty())
        return std::nullopt;
    struct stat st {};
    const FileDescriptor file = openOwnFile(folder, name, st);
    if (!file)
        return std::nullopt;
    WindowFile found{name, std::nullopt, st.st_mtime};
    if (static_cast<std::uint64_t>(st.st_size) <= kLargestRecoveryFileBytes) {
        const std::optional<std::string> start = readUpTo(file.get(), kLongestRecoveryHeaderBytes);
        found.header = start ? recoveryHeaderOf(*start) : std::nullopt;
    }
    return found;
}

} // namespace

std::string RecoveryFolder::defaultStateHome()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return state;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state";
    return {};
}

std::optional<RecoveryFolder> RecoveryFolder::open(const std::string& stateHome)
{
    if (stateHome.empty())
        return std::nullopt;
    FileDescriptor state;
    try {
        state = openFolderMakingMissing(stateHome);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const FileDescriptor program = ownFolder(state.get(), "pelvoran", false);
    if (!program)
        return std::nullopt;
    FileDescriptor recovery = ownFolder(program.get(), "recovery", true);
    if (!recovery)
        return std::nullopt;
    return RecoveryFolder(std::move(recovery), stateHome + "/pelvoran/recovery");
}

std::string RecoveryFolder::freshName() const
{
    std::string name;
    // Sixteen random digits meet another window's only by a fault of the randomness; a folder
    // that cannot be asked gets a name all the same, and its writes fail.
    for (int tries = 0; tries < 100; ++tries) {
        name = std::string(kWindowPrefix) + randomDigits() + std::string(kSuffix);
        struct stat st {};
        if (::fstatat(folder_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            break;
    }
    return name;
}

void RecoveryFolder::write(const std::string& name, const RecoveryRecord& record) const
{
    const std::string shown = path_ + "/" + name;
    OutputFile file(resolveOutputTargetIn(folder_.get(), name), shown);
    const std::string bytes = recoveryFileBytes(record);
    file.write(bytes.data(), bytes.size());
    file.commit();
}

void RecoveryFolder::remove(const std::string& name) const
{
    struct stat st {};
    if (openOwnFile(folder_.get(), name, st))
        ::unlinkat(folder_.get(), name.c_str(), 0);
}

std::optional<RecoveryRecord> RecoveryFolder::read(const std::string& name) const
{
    struct stat st {};
    const FileDescriptor file = openOwnFile(folder_.get(), name, st);
    if (!file || static_cast<std::uint64_t>(st.st_size) > kLargestRecoveryFileBytes)
        return std::nullopt;
    try {
        // One byte more than allowed tells a file that grew since.
        const std::optional<std::string> bytes = readUpTo(file.get(), kLargestRecoveryFileBytes + 1);
        if (!bytes || bytes->size() > kLargestRecoveryFileBytes)
            return std::nullopt;
        return recoveryRecordOf(*bytes);
    } catch (const std::bad_alloc&) {
        // More than the address space takes: as if it could not be read.
        return std::nullopt;
    }
}

std::vector<std::string> RecoveryFolder::filesOfEndedWindows() const
{
    std::vector<WindowFile> ended;
    for (const std::string& name : namesIn(folder_.get())) {
        std::optional<WindowFile> file = windowFile(folder_.get(), name);
        if (file && file->header && !mayStillRun(file->header->writer))
            ended.push_back(std::move(*file));
    }
    std::sort(ended.begin(), ended.end(), [](const WindowFile& a, const WindowFile& b) {
        return a.written != b.written ? a.written > b.written : a.name < b.name;
    });
    std::vector<std::string> names;
    for (WindowFile& file : ended)
        names.push_back(std::move(file.name));
    return names;
}

void RecoveryFolder::sweep(std::time_t now) const
{
    for (const std::string& name : namesIn(folder_.get())) {
        if (!digitsOf(name, kDeclinedPrefix).empty()) {
            remove(name);
            continue;
        }
        const std::optional<WindowFile> file = windowFile(folder_.get(), name);
        // A file that cannot be read is removed in time too; a window that runs keeps its own.
        if (file && file->written < now - kRecoveryKeepSeconds && !(file->header && mayStillRun(file->header->writer)))
            remove(name);
    }
}

bool RecoveryFolder::claim(const std::string& name, const std::string& own) const
{
    return !digitsOf(own, kWindowPrefix).empty() && ::renameat(folder_.get(), name.c_str(), folder_.get(), own.c_str()) == 0;
}

void RecoveryFolder::putAside(const std::string& name) const
{
    const std::string_view digits = digitsOf(name, kWindowPrefix);
    if (digits.empty())
        return;
    const std::string declined = std::string(kDeclinedPrefix) + std::string(digits) + std::string(kSuffix);
    ::renameat(folder_.get(), name.c_str(), folder_.get(), declined.c_str());
}

} // namespace pelvoran
