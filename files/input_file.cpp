#include "files/input_file.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace pelvoran {

InputFile::InputFile(const std::string& path) : path_(path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        throw SystemError(messages::cannotOpenFile(path));
    // O_NONBLOCK: opening a named pipe returns at once instead of waiting for a writer. The
    // checks below are made on what was opened, so nothing can be swapped in between.
    fd_ = FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd_)
        throw SystemError(messages::cannotOpenFile(path));
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        throw SystemError(messages::cannotOpenFile(path));
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (size_ > kLargestInputFileBytes)
        throw SystemError(messages::fileTooLargeToOpen(path));
}

std::size_t InputFile::read(char* buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(fd_.get(), buffer, capacity);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SystemError(messages::cannotOpenFile(path_));
        readSoFar_ += static_cast<std::uint64_t>(n);
        if (readSoFar_ > kLargestInputFileBytes)
            throw SystemError(messages::fileTooLargeToOpen(path_));
        return static_cast<std::size_t>(n);
    }
}

} // namespace pelvoran
