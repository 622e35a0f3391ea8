/*
 * Builds and recognises the names under which output is written before it reaches its target, and
 * clears old ones out of a folder. Building and recognising share the mark, the digit count and
 * the digit set, so a change to one of these must suit both. The once-only sweep looks the folder
 * up in a table shared by the process, guarded by a mutex, and hands over to the plain sweep only
 * when that folder is due. The sweep counter is atomic and stands outside that mutex.
 */
#include "files/stale_temporaries.h"

#include "files/file_descriptor.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <map>
#include <mutex>
#include <utility>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace pelvoran {
namespace {

constexpr std::string_view kMark = ".pelvoran-tmp-";
constexpr std::size_t kRandomDigits = 16;
constexpr std::size_t kLongestName = 255;
constexpr std::string_view kDigits = "0123456789abcdef";

std::atomic<std::uint64_t> sweeps{0};

using FolderKey = std::tuple<std::uint32_t, std::uint32_t, std::uint64_t, std::int64_t, std::uint32_t>;

struct SweptFolders {
    std::mutex mutex;
    std::map<FolderKey, std::time_t> lastSweep;
};

SweptFolders& sweptFolders()
{
    static SweptFolders swept;
    return swept;
}

bool isRandomDigit(char c) { return kDigits.find(c) != std::string_view::npos; }

std::string randomDigits()
{
    std::array<unsigned char, kRandomDigits> noise {};
    // GRND_NONBLOCK makes the call fail rather than wait while the kernel's pool is not ready; a
    // short count is treated as failure too.
    if (::getrandom(noise.data(), noise.size(), GRND_NONBLOCK) != static_cast<ssize_t>(noise.size())) {
        // Without the kernel's randomness the name need only differ from its neighbours': a
        // clash is retried by the caller (O_EXCL).
        std::minstd_rand fallback(static_cast<std::uint_fast32_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                                  ^ static_cast<std::uint_fast32_t>(::getpid()));
        for (unsigned char& n : noise)
            n = static_cast<unsigned char>(fallback());
    }
    std::string digits;
    // 256 is a multiple of 16, so the remainder favours no digit: byte 0x3A gives 10, the digit a.
    for (const unsigned char n : noise)
        digits += kDigits[n % kDigits.size()];
    return digits;
}

} // namespace

std::string hiddenTemporaryName(std::string_view name)
{
    // 255 - 1 - 14 - 16 leaves 224 bytes for the target's name; a longer one loses its end, never
    // the mark or the digits.
    const std::size_t room = kLongestName - 1 - kMark.size() - kRandomDigits;
    std::string temporary = ".";
    temporary += name.substr(0, room);
    temporary += kMark;
    temporary += randomDigits();
    return temporary;
}

bool isHiddenTemporaryName(std::string_view name)
{
    const std::size_t tail = kMark.size() + kRandomDigits;
    // The tail is 30 bytes, so 32 is the least: the dot, one byte of name, the tail.
    if (name.size() < 2 + tail || name.front() != '.')
        return false;
    const std::string_view end = name.substr(name.size() - tail);
    if (!end.starts_with(kMark))
        return false;
    for (const char c : end.substr(kMark.size()))
        if (!isRandomDigit(c))
            return false;
    return true;
}

void removeStaleTemporaries(int folder, std::time_t now, bool (*alsoStale)(std::string_view name))
{
    // Opening "." anew gives the listing its own read position, so the caller's descriptor is
    // neither moved nor closed.
    FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return;
    DIR* entries = ::fdopendir(listing.get());
    if (entries == nullptr)
        return;
    listing.release(); // closedir() closes it
    ++sweeps;
    const uid_t caller = ::geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        if (!isHiddenTemporaryName(entry->d_name) && !(alsoStale && alsoStale(entry->d_name)))
            continue;
        struct stat st {};
        // The entry itself is examined, not a link's target, so a symbolic link fails the regular
        // file test below.
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && st.st_uid == caller && st.st_nlink == 1 && st.st_mtime < now - kStaleTemporarySeconds)
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

} // namespace pelvoran

namespace pelvoran {

std::uint64_t staleTemporarySweepsSoFar() { return sweeps.load(); }

void forgetSweptFolders()
{
    SweptFolders& swept = sweptFolders();
    const std::lock_guard lock(swept.mutex);
    swept.lastSweep.clear();
}

void removeStaleTemporariesOnce(int folder, std::time_t now)
{
    // The folder by device and inode, and by its birth where the file system keeps one: a
    // folder made again with a freed inode is another folder.
    struct statx st {};
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself.
    if (::statx(folder, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO | STATX_BTIME, &st) != 0)
        return;
    const bool born = (st.stx_mask & STATX_BTIME) != 0;
    const FolderKey key{st.stx_dev_major, st.stx_dev_minor, st.stx_ino, born ? st.stx_btime.tv_sec : 0,
                        born ? st.stx_btime.tv_nsec : 0};
    // Bounded: a process that writes into very many folders forgets them all at once, and at
    // worst reads one again.
    constexpr std::size_t kMostFolders = 4096;
    SweptFolders& swept = sweptFolders();
    auto& lastSweep = swept.lastSweep;
    {
        const std::lock_guard lock(swept.mutex);
        const auto found = lastSweep.find(key);
        // A clock set back makes now smaller than the stored time, and the folder is swept again
        // instead of being skipped until the clock catches up.
        if (found != lastSweep.end() && now >= found->second && now - found->second < kStaleTemporarySeconds)
            return;
        if (found == lastSweep.end() && lastSweep.size() >= kMostFolders)
            lastSweep.clear();
        // Noted before the sweep and under the lock, so a second thread arriving meanwhile
        // returns; the slow folder reading then runs unlocked. Indexing looks the key up afresh,
        // as clear() may have run.
        lastSweep[key] = now;
    }
    removeStaleTemporaries(folder, now);
}

} // namespace pelvoran
