#include "files/output_target.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelvoran {
namespace {

// As many links as the kernel follows in one lookup.
constexpr int kMostLinks = 40;

bool isStickyAndWorldWritable(const struct stat& folder) { return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH); }

// fs.protected_symlinks: in a sticky, world-writable folder a link is followed only by its
// owner or when the folder's owner owns it too.
bool mayFollow(const struct stat& folder, const struct stat& link)
{
    return !isStickyAndWorldWritable(folder) || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The target text of the link open as `link` (O_PATH | O_NOFOLLOW), read from that very link.
bool readLink(int link, std::string& target)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(link, "", buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            target = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Puts the names of `path` before `names`, empty ones ("a//b") left out. A trailing slash
// gives a last empty name, which no file can have, unless more names follow ("a/" + "b").
void pushNamesFront(std::deque<std::string>& names, const std::string& path)
{
    std::deque<std::string> split;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos) {
            split.push_back(name);
            break;
        }
        if (!name.empty())
            split.push_back(name);
        start = slash + 1;
    }
    if (split.back().empty() && !names.empty())
        split.pop_back();
    names.insert(names.begin(), split.begin(), split.end());
}

FileDescriptor openPathOnly(int at, const char* name, int flags)
{
    return FileDescriptor(::openat(at, name, O_PATH | O_CLOEXEC | flags));
}

class Resolver {
public:
    // A relative `path` starts at `start` (a descriptor of a folder), else at the working folder.
    explicit Resolver(const std::string& path, int start = AT_FDCWD) : path_(path), start_(start) {}

    OutputTarget resolve()
    {
        begin();
        while (names_.size() > 1)
            enterFolder();
        return lastName();
    }

    // Every name a folder to go into, the last one too; a missing one is made (mode 0700)
    // when `makeMissing`.
    FileDescriptor resolveFolder(bool makeMissing)
    {
        begin();
        while (!names_.empty()) {
            if (names_.front().empty())
                names_.pop_front(); // a trailing slash
            else
                enterFolder(makeMissing);
        }
        return std::move(folder_);
    }

private:
    [[noreturn]] void fail() const { throw SystemError(messages::cannotCreateFile(path_)); }

    void begin()
    {
        if (path_.empty() || path_.find('\0') != std::string::npos)
            fail();
        folder_ = startOf(path_, start_);
        pushNamesFront(names_, path_);
    }

    // A link's target starts at the root or in the link's own folder; only the path given
    // may start elsewhere.
    FileDescriptor startOf(const std::string& path, int relativeStart = AT_FDCWD) const
    {
        FileDescriptor start = openPathOnly(path.starts_with('/') ? AT_FDCWD : relativeStart,
                                            path.starts_with('/') ? "/" : ".", O_DIRECTORY);
        if (!start)
            fail();
        return start;
    }

    // Replaces the link `entry` (named names_.front(), already taken off) by its target's names.
    void follow(const FileDescriptor& entry, const struct stat& linkStat)
    {
        std::string target;
        if (++links_ > kMostLinks || !mayFollow(folderStatOf(folder_), linkStat) || !readLink(entry.get(), target) || target.empty())
            fail();
        if (target.starts_with('/'))
            folder_ = startOf(target);
        pushNamesFront(names_, target);
    }

    // One name before the last: a folder to go into, or a link to one.
    void enterFolder(bool makeMissing = false)
    {
        const std::string name = std::move(names_.front());
        names_.pop_front();
        FileDescriptor entry = openPathOnly(folder_.get(), name.c_str(), O_NOFOLLOW);
        if (!entry && errno == ENOENT && makeMissing && (::mkdirat(folder_.get(), name.c_str(), 0700) == 0 || errno == EEXIST))
            entry = openPathOnly(folder_.get(), name.c_str(), O_NOFOLLOW);
        struct stat st {};
        if (!entry || ::fstat(entry.get(), &st) != 0)
            fail();
        if (S_ISLNK(st.st_mode))
            follow(entry, st);
        else if (S_ISDIR(st.st_mode))
            folder_ = std::move(entry);
        else
            fail();
    }

    // The last name: missing (to be created), a regular file (to be replaced), or a link to
    // either, whose target is resolved in its turn.
    OutputTarget lastName()
    {
        const std::string name = std::move(names_.front());
        names_.pop_front();
        if (name.empty() || name == "." || name == "..")
            fail();
        const FileDescriptor entry = openPathOnly(folder_.get(), name.c_str(), O_NOFOLLOW);
        if (!entry) {
            if (errno != ENOENT)
                fail();
            OutputTarget target{std::move(folder_), name};
            target.inStickyFolder = isStickyAndWorldWritable(folderStatOf(target.folder));
            return target;
        }
        struct stat st {};
        if (::fstat(entry.get(), &st) != 0)
            fail();
        if (S_ISLNK(st.st_mode)) {
            follow(entry, st);
            while (names_.size() > 1)
                enterFolder();
            return lastName();
        }
        // Renaming over a folder, a device, a pipe or a socket would remove it.
        if (!S_ISREG(st.st_mode))
            fail();
        // A file the caller may not write is not replaced, though the folder would allow it.
        if (::faccessat(folder_.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
            fail();
        OutputTarget target{std::move(folder_), name, true, static_cast<mode_t>(st.st_mode & 0777), st.st_uid, st.st_gid, st.st_dev, st.st_ino};
        target.inStickyFolder = isStickyAndWorldWritable(folderStatOf(target.folder));
        return target;
    }

    struct stat folderStatOf(const FileDescriptor& folder) const
    {
        struct stat st {};
        if (::fstat(folder.get(), &st) != 0)
            fail();
        return st;
    }

    const std::string& path_;
    int start_;
    FileDescriptor folder_;
    std::deque<std::string> names_;
    int links_ = 0;
};

} // namespace

OutputTarget resolveOutputTarget(const std::string& path) { return Resolver(path).resolve(); }

OutputTarget resolveOutputTargetIn(int folder, const std::string& path) { return Resolver(path, folder).resolve(); }

FileDescriptor resolveFolder(const std::string& path) { return Resolver(path).resolveFolder(false); }

FileDescriptor openFolderMakingMissing(const std::string& path) { return Resolver(path).resolveFolder(true); }

std::size_t OutputIdentityHash::operator()(const OutputIdentity& id) const noexcept
{
    const std::size_t h = std::hash<std::string>()(id.name);
    return h ^ (static_cast<std::size_t>(id.folder) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::size_t>(id.device);
}

std::optional<OutputIdentity> outputIdentityOf(const std::string& path)
{
    try {
        OutputTarget target = resolveOutputTarget(path);
        struct stat folder {};
        if (::fstat(target.folder.get(), &folder) != 0)
            return std::nullopt;
        return OutputIdentity{folder.st_dev, folder.st_ino, std::move(target.name)};
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

void refuseOutputOverInput(const std::string& input, const std::string& output)
{
    struct stat in {};
    if (input.find('\0') != std::string::npos || ::stat(input.c_str(), &in) != 0)
        return;
    OutputTarget target;
    try {
        target = resolveOutputTarget(output);
    } catch (const SystemError&) {
        return;
    }
    if (target.exists && target.device == in.st_dev && target.inode == in.st_ino)
        throw SystemError(messages::cannotCreateFile(output));
}

} // namespace pelvoran
