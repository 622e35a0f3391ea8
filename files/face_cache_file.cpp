#include "files/face_cache_file.h"

#include "document/system_error.h"
#include "files/file_descriptor.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "files/stale_temporaries.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran {
namespace {

bool isUsersAlone(const struct stat& st) { return st.st_uid == ::geteuid() && (st.st_mode & 022) == 0; }

// What a run of an earlier version killed while it wrote left: ".faces-" and six letters or
// digits.
bool isEarlierTemporary(std::string_view name)
{
    constexpr std::string_view kMark = ".faces-";
    if (name.size() != kMark.size() + 6 || !name.starts_with(kMark))
        return false;
    for (const char c : name.substr(kMark.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// Makes the folder `name` in `parent` when it is missing, only where no one else can take it
// away: in a folder of the user's, or in a sticky one. Root never makes one in a user's home.
void makeFolderIn(const std::string& parent, const std::string& name)
{
    try {
        const FileDescriptor folder = resolveFolder(parent);
        struct stat st {};
        if (::fstat(folder.get(), &st) == 0 && (st.st_uid == ::geteuid() || (st.st_mode & S_ISVTX)))
            ::mkdirat(folder.get(), name.c_str(), 0700);
    } catch (const SystemError&) {
    }
}

class FaceCacheFile final : public text::FaceCacheStore {
public:
    FaceCacheFile(FileDescriptor folder, std::string folderPath)
        : folder_(std::move(folder)), folderPath_(std::move(folderPath)), name_(text::FaceCache::fileName())
    {
    }

    std::optional<std::string> read() override
    {
        // O_NONBLOCK: a named pipe opens at once; the checks are made on what was opened.
        const FileDescriptor file(::openat(folder_.get(), name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || !isUsersAlone(st) || st.st_size < 0
            || static_cast<std::uint64_t>(st.st_size) > text::kLargestFaceCacheRecord)
            return std::nullopt;
        std::string bytes;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
            if (bytes.size() > text::kLargestFaceCacheRecord)
                return std::nullopt; // it grew while read
        }
    }

    void write(const std::string& record) override
    {
        // Only a regular file is replaced: a link, a pipe or a folder in its place stays, and
        // the cache is simply not kept.
        struct stat st {};
        if (::fstatat(folder_.get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
            return;
        try {
            OutputTarget target = resolveOutputTargetIn(folder_.get(), name_);
            target.exists = false; // made anew, the user's alone, whatever mode the old file had
            OutputFile file(std::move(target), folderPath_ + "/" + name_, 0600);
            file.write(record.data(), record.size());
            file.commit();
        } catch (const std::exception&) {
            // Only a shortcut: the next run asks fontconfig.
        }
    }

private:
    FileDescriptor folder_;
    std::string folderPath_;
    std::string name_;
};

} // namespace

std::unique_ptr<text::FaceCacheStore> openFaceCacheFile(const std::function<void(const std::string& folder)>& refusedFolder)
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (xdg && xdg[0] == '/')
        base = xdg;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return nullptr;
    while (base.size() > 1 && base.ends_with('/'))
        base.pop_back();
    if (const std::size_t slash = base.rfind('/'); slash != std::string::npos && slash + 1 < base.size())
        makeFolderIn(slash == 0 ? "/" : base.substr(0, slash), base.substr(slash + 1));
    makeFolderIn(base, "pelvoran");
    const std::string path = base + "/pelvoran";
    FileDescriptor folder;
    try {
        folder = resolveFolder(path);
    } catch (const SystemError&) {
    }
    struct stat st {};
    if (!folder || ::fstat(folder.get(), &st) != 0 || !S_ISDIR(st.st_mode) || !isUsersAlone(st)) {
        // A folder that is simply not there is no news; one that is there and refused is.
        struct stat there {};
        if (refusedFolder && ::lstat(path.c_str(), &there) == 0)
            refusedFolder(path);
        return nullptr;
    }
    removeStaleTemporaries(folder.get(), std::time(nullptr), isEarlierTemporary);
    return std::make_unique<FaceCacheFile>(std::move(folder), path);
}

void useFaceCacheFile(std::function<void(const std::string& folder)> refusedFolder)
{
    text::useFaceCacheStore([refusedFolder = std::move(refusedFolder)] { return openFaceCacheFile(refusedFolder); });
}

} // namespace pelvoran
