#include "files/output_target.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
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
    explicit Resolver(const std::string& path) : path_(path) {}

    OutputTarget resolve()
    {
        if (path_.empty() || path_.find('\0') != std::string::npos)
            fail();
        folder_ = startOf(path_);
        pushNamesFront(names_, path_);
        while (names_.size() > 1)
            enterFolder();
        return lastName();
    }

    OutputTarget resolveIn(int folder, const std::string& name)
    {
        if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
            fail();
        folder_ = FileDescriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
        if (!folder_)
            fail();
        names_.push_back(name);
        return lastName();
    }

    FileDescriptor walkMakingFolders()
    {
        if (path_.empty() || path_.find('\0') != std::string::npos)
            fail();
        folder_ = startOf(path_);
        pushNamesFront(names_, path_);
        while (!names_.empty()) {
            if (names_.front().empty())
                names_.pop_front();
            else
                enterFolder(true);
        }
        return std::move(folder_);
    }

private:
    [[noreturn]] void fail() const { throw SystemError(messages::cannotCreateFile(path_)); }

    FileDescriptor startOf(const std::string& path) const
    {
        FileDescriptor start = openPathOnly(AT_FDCWD, path.starts_with('/') ? "/" : ".", O_DIRECTORY);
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
    FileDescriptor folder_;
    std::deque<std::string> names_;
    int links_ = 0;
};

} // namespace

OutputTarget resolveOutputTarget(const std::string& path) { return Resolver(path).resolve(); }

OutputTarget resolveOutputTargetIn(int folder, const std::string& name, const std::string& shownPath)
{
    return Resolver(shownPath).resolveIn(folder, name);
}

FileDescriptor openFolderMakingMissing(const std::string& path) { return Resolver(path).walkMakingFolders(); }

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
