#include "files/output_file.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/output_target.h"
#include "files/stale_temporaries.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr int kNameTries = 100;

// Linking an O_TMPFILE file needs its /proc name (AT_EMPTY_PATH needs a capability).
// Asked once: the answer does not change while the program runs.
bool canLinkUnnamedFiles()
{
    static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
    return canLink;
}

// Whether `error` says that bytes could not be stored, rather than that the file may not be made.
bool isWriteError(int error) { return error == ENOSPC || error == EDQUOT || error == EIO || error == EFBIG; }

} // namespace

void ignoreFileSizeLimitSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

OutputFile::OutputFile(const std::string& path) : OutputFile(resolveOutputTarget(path), path) {}

OutputFile::OutputFile(OutputTarget target, const std::string& path, mode_t newFileMode) : path_(path)
{
    folder_ = std::move(target.folder);
    name_ = std::move(target.name);
    // What a killed write left, under either way of making the temporary (an O_TMPFILE file is
    // named just before its rename).
    removeStaleTemporariesOnce(folder_.get(), std::time(nullptr));
    // Another user's file in a sticky, world-writable folder may have been planted there with
    // any mode: the new file takes the umask's, as a file of our own making would.
    const bool keepsOldFile = target.exists && !(target.owner != ::geteuid() && target.inStickyFolder);
    // A replacement is unreadable to others until it has the old file's bits.
    const mode_t mode = keepsOldFile ? 0600 : newFileMode;
    if (canLinkUnnamedFiles()) {
        file_ = FileDescriptor(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        // EOPNOTSUPP: not on this file system; EISDIR: not in this kernel.
        if (!file_ && errno != EOPNOTSUPP && errno != EISDIR)
            throw SystemError(messages::cannotCreateFile(path_));
    }
    if (!file_) {
        for (int tries = 0; tries < kNameTries && !file_; ++tries) {
            const std::string name = hiddenTemporaryName(name_);
            file_ = FileDescriptor(::openat(folder_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (file_)
                temporaryName_ = name;
            else if (errno != EEXIST)
                break;
        }
        if (!file_)
            throw SystemError(messages::cannotCreateFile(path_));
    }
    if (keepsOldFile) {
        // Root replacing another user's file leaves it theirs, as writing it in place would, so
        // that its owner can still write it.
        if (target.owner != ::geteuid() && ::fchown(file_.get(), target.owner, target.group) != 0) {
            // Only root may give a file away: anyone else's replacement stays their own, with
            // the old bits.
        }
        if (::fchmod(file_.get(), target.permissions) != 0) {
            cancel();
            throw SystemError(messages::cannotCreateFile(path_));
        }
    }
    buffer_.reserve(kBufferBytes);
}

OutputFile::~OutputFile() { cancel(); }

void OutputFile::cancel()
{
    file_.reset();
    if (!temporaryName_.empty()) {
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
        temporaryName_.clear();
    }
}

[[noreturn]] void OutputFile::failWith(int error)
{
    cancel();
    throw SystemError(isWriteError(error) ? messages::kStreamWriteError : messages::cannotCreateFile(path_));
}

void OutputFile::writeAll(const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(file_.get(), bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing at all is cut short as surely as one that fails.
            cancel();
            throw SystemError(messages::kStreamWriteError);
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::flushBuffer()
{
    if (buffer_.empty())
        return;
    writeAll(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void OutputFile::write(const void* data, std::size_t size)
{
    // No file after a failure or a commit: nothing more is written.
    if (!file_)
        throw SystemError(messages::kStreamWriteError);
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size <= kBufferBytes) {
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return;
    }
    flushBuffer();
    if (size >= kBufferBytes)
        writeAll(bytes, size);
    else
        buffer_.insert(buffer_.end(), bytes, bytes + size);
}

// An O_TMPFILE file gets a hidden name first: linkat cannot replace the target, renameat can.
void OutputFile::linkUnderHiddenName()
{
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = hiddenTemporaryName(name_);
        if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryName_ = name;
            return;
        }
        if (errno != EEXIST)
            failWith(errno);
    }
    failWith(EEXIST);
}

void OutputFile::commit()
{
    if (!file_)
        throw SystemError(messages::kStreamWriteError);
    flushBuffer();
    // Synced before the rename: after a crash the target holds either the old bytes or the new.
    // fdatasync: the data and the size, without the times.
    if (::fdatasync(file_.get()) != 0 && errno != EINVAL)
        failWith(EIO);
    if (temporaryName_.empty())
        linkUnderHiddenName();
    if (file_.close() != 0)
        failWith(EIO);
    if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
        failWith(errno); // EPERM in a sticky folder for another user's file: not ours to replace
    temporaryName_.clear();
    // The folder's entry for the new file is durable only once the folder is synced. A folder
    // that may not be read cannot be synced; the file is in place all the same.
    const FileDescriptor folder(::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder && ::fsync(folder.get()) != 0 && errno == EIO)
        throw SystemError(messages::kStreamWriteError);
}

} // namespace pelvoran
