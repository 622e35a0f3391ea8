#include "files/template_folders.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "document/utf8_decoder.h"
#include "files/file_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

namespace pelvoran {
namespace {

constexpr std::string_view kTemplateExtension = ".pvd";
constexpr const char* kSubfolder = "/pelvoran/templates";

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder()
{
    if (const std::string home = environment("HOME"); !home.empty())
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Made by the user or by root (the system's folders), and writable by nobody else: a group
// may write only when it is the user's own.
bool trustedOwnerAndMode(const struct stat& st)
{
    const uid_t me = ::geteuid();
    if (st.st_uid != me && st.st_uid != 0)
        return false;
    if ((st.st_mode & S_IWOTH) != 0)
        return false;
    return (st.st_mode & S_IWGRP) == 0 || st.st_gid == ::getegid();
}

// A link made by another user is not followed: it may point anywhere.
bool trustedLinkAt(int folder, const char* name)
{
    struct stat st {};
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return !S_ISLNK(st.st_mode) || st.st_uid == ::geteuid() || st.st_uid == 0;
}

FileDescriptor openTrustedFolder(const std::string& path)
{
    if (path.empty() || !trustedLinkAt(AT_FDCWD, path.c_str()))
        return {};
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode) || !trustedOwnerAndMode(st))
        return {};
    return fd;
}

bool isUtf8(std::string_view s)
{
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Character c = decodeUtf8At(s, at);
        if (c.length == 0 || c.value < 0x20 || c.value == 0x7F)
            return false;
        at += c.length;
    }
    return true;
}

// The template's name when `file` names one: NAME.pvd, NAME shown as it is.
std::optional<std::string> templateNameOf(std::string_view file)
{
    if (file.size() <= kTemplateExtension.size() || !file.ends_with(kTemplateExtension) || file.front() == '.')
        return std::nullopt;
    const std::string_view name = file.substr(0, file.size() - kTemplateExtension.size());
    if (!isUtf8(name))
        return std::nullopt;
    return std::string(name);
}

// A regular file of the user's or root's that nobody else may write, not too large to be a
// template. Opened without waiting, so a FIFO cannot hold the lookup up.
bool usableTemplateFile(int folder, const char* name)
{
    if (!trustedLinkAt(folder, name))
        return false;
    FileDescriptor fd(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    return fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && trustedOwnerAndMode(st) && st.st_size >= 0 &&
           static_cast<std::uint64_t>(st.st_size) <= kLargestTemplateBytes;
}

// The usable templates of one folder, sorted by name.
std::vector<TemplateEntry> templatesIn(const std::string& folder)
{
    std::vector<TemplateEntry> entries;
    FileDescriptor fd = openTrustedFolder(folder);
    if (!fd)
        return entries;
    DIR* dir = ::fdopendir(fd.get());
    if (!dir)
        return entries;
    const int folderFd = fd.release(); // closedir closes it
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<std::string> name = templateNameOf(entry->d_name);
        if (name && usableTemplateFile(folderFd, entry->d_name))
            entries.push_back({*name, folder + "/" + entry->d_name});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const TemplateEntry& a, const TemplateEntry& b) { return a.name < b.name; });
    return entries;
}

// The running program's folder, from the kernel: the build tree's programs find the templates
// copied beside them.
std::string programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return "";
    std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

} // namespace

std::string userTemplateFolder()
{
    // Relative values are to be ignored, as the base directory rules say.
    const std::string data = environment("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/')
        return data + kSubfolder;
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.local/share" + kSubfolder;
}

std::string makeUserTemplateFolder()
{
    const std::string folder = userTemplateFolder();
    if (folder.empty())
        throw SystemError(messages::cannotCreateFile(kSubfolder + 1));
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            throw SystemError(messages::cannotCreateFile(folder));
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw SystemError(messages::cannotCreateFile(folder));
    return folder;
}

std::vector<std::string> templateFolders()
{
    std::vector<std::string> folders;
    if (std::string user = userTemplateFolder(); !user.empty())
        folders.push_back(std::move(user));
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/')
            folders.push_back(dir + kSubfolder);
        start = end + 1;
    }
    if (const std::string program = programFolder(); !program.empty()) {
        // An installation under another prefix (/opt/pelvoran/bin beside /opt/pelvoran/share).
        if (const std::size_t slash = program.rfind('/'); slash != std::string::npos)
            folders.push_back(program.substr(0, slash) + "/share" + kSubfolder);
        folders.push_back(program + "/templates");
    }
    return folders;
}

std::vector<TemplateEntry> listTemplates()
{
    std::vector<TemplateEntry> all;
    std::set<std::string> seen;
    std::set<std::string> foldersSeen; // a folder named twice is listed once
    for (const std::string& folder : templateFolders()) {
        if (!foldersSeen.insert(folder).second)
            continue;
        for (TemplateEntry& entry : templatesIn(folder))
            if (seen.insert(entry.name).second)
                all.push_back(std::move(entry));
    }
    return all;
}

std::optional<TemplateEntry> findTemplate(const std::string& name)
{
    for (TemplateEntry& entry : listTemplates())
        if (entry.name == name)
            return std::move(entry);
    return std::nullopt;
}

std::optional<std::string> templatePathOf(const std::string& nameOrPath)
{
    struct stat st {};
    if (::lstat(nameOrPath.c_str(), &st) == 0)
        return nameOrPath;
    if (const std::optional<TemplateEntry> entry = findTemplate(nameOrPath))
        return entry->path;
    return std::nullopt;
}

} // namespace pelvoran
