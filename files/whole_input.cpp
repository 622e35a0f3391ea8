/*
 * Gathers an input into one string by reading until its end, since a stream has no size to rely on
 * beforehand. A path is opened and checked first, then read by the same loop as a descriptor
 * handed in, which that loop leaves open.
 */
#include "files/whole_input.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/file_descriptor.h"
#include "files/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran {

std::string readWholeStream(int fd, const std::string& name)
{
    constexpr std::size_t kPieceBytes = 64 * 1024;
    std::string bytes;
    try {
        char piece[kPieceBytes];
        for (;;) {
            const ssize_t n = ::read(fd, piece, sizeof piece);
            // A signal that interrupts the read is no failure; nothing was taken, so the read is
            // repeated.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw SystemError(messages::cannotOpenFile(name));
            if (n == 0)
                return bytes;
            // Tested before the append, so the string never passes the limit; an input of exactly
            // the limit is accepted.
            if (bytes.size() + static_cast<std::size_t>(n) > kLargestInputFileBytes)
                throw SystemError(messages::fileTooLargeToOpen(name));
            bytes.append(piece, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        throw SystemError(messages::kOutOfResources);
    }
}

std::string readWholeInput(const std::string& path)
{
    // open() would stop at a NUL and so open another, shorter path.
    if (path.empty() || path.find('\0') != std::string::npos)
        throw SystemError(messages::cannotOpenFile(path));
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    // A folder can be opened read-only, so its type is asked of the open descriptor, the very
    // object that is then read.
    if (!fd || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode))
        throw SystemError(messages::cannotOpenFile(path));
    return readWholeStream(fd.get(), path);
}

} // namespace pelvoran
