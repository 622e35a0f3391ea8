// A file opened for reading once and checked through its descriptor: only a regular file is
// read, a named pipe or a device never blocks the caller, and no file is larger than any that
// the program writes.
#pragma once

#include "files/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelvoran {

// Larger than any project or line file the program writes; a file beyond it is refused before
// a byte of it is read.
inline constexpr std::uint64_t kLargestInputFileBytes = std::uint64_t{256} << 20;

class InputFile {
public:
    // Throws SystemError messages::cannotOpenFile when the file is missing, may not be read,
    // is no regular file or the path holds a NUL, and messages::fileTooLargeToOpen when it is
    // larger than kLargestInputFileBytes.
    explicit InputFile(const std::string& path);

    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }

    // Up to `capacity` bytes into `buffer`; 0 at the end of the file. Throws
    // messages::cannotOpenFile on a read error, and messages::fileTooLargeToOpen once more than
    // kLargestInputFileBytes have been read (a file that grows while it is read).
    std::size_t read(char* buffer, std::size_t capacity);

private:
    std::string path_;
    FileDescriptor fd_;
    std::uint64_t size_ = 0;
    std::uint64_t readSoFar_ = 0;
};

} // namespace pelvoran
