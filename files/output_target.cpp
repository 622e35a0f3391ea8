#include "files/output_target.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelvoran {
namespace {

// As many links as the kernel follows in one lookup.
constexpr int kMostLinks = 40;

// The folder part and the last component: "a/b" gives "a" and "b", "b" gives "." and "b",
// "/b" gives "/" and "b", "a/" gives "a" and "" (a folder, never a file).
std::pair<std::string, std::string> splitAtLastSlash(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

FileDescriptor openFolder(int at, const std::string& folder)
{
    return FileDescriptor(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// fs.protected_symlinks: in a sticky, world-writable folder a link is followed only by its
// owner or when the folder's owner owns it too.
bool mayFollow(const struct stat& folder, const struct stat& link)
{
    const bool stickyAndWorldWritable = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !stickyAndWorldWritable || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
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

} // namespace

OutputTarget resolveOutputTarget(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        throw SystemError(messages::cannotCreateFile(path));
    auto [folderPath, name] = splitAtLastSlash(path);
    FileDescriptor folder = openFolder(AT_FDCWD, folderPath);
    for (int links = 0;; ++links) {
        if (!folder || name.empty())
            throw SystemError(messages::cannotCreateFile(path));
        // The entry itself, never what it points to: each check below is made on it.
        const FileDescriptor entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry) {
            if (errno == ENOENT)
                return {std::move(folder), std::move(name), false, 0};
            throw SystemError(messages::cannotCreateFile(path));
        }
        struct stat st {};
        if (::fstat(entry.get(), &st) != 0)
            throw SystemError(messages::cannotCreateFile(path));
        if (S_ISREG(st.st_mode)) {
            // A file the caller may not write is not replaced, though the folder would allow it.
            if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
                throw SystemError(messages::cannotCreateFile(path));
            return {std::move(folder), std::move(name), true, static_cast<mode_t>(st.st_mode & 0777)};
        }
        // Renaming over a folder, a device, a pipe or a socket would remove it.
        if (!S_ISLNK(st.st_mode) || links == kMostLinks)
            throw SystemError(messages::cannotCreateFile(path));
        struct stat folderStat {};
        std::string target;
        if (::fstat(folder.get(), &folderStat) != 0 || !mayFollow(folderStat, st) || !readLink(entry.get(), target) || target.empty())
            throw SystemError(messages::cannotCreateFile(path));
        // A relative target is relative to the link's folder; openat ignores `folder` for an
        // absolute one.
        auto [targetFolder, targetName] = splitAtLastSlash(target);
        folder = openFolder(folder.get(), targetFolder);
        name = std::move(targetName);
    }
}

} // namespace pelvoran
