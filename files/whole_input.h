// An input that the user names on the command line may be a stream: standard input, a pipe, a
// FIFO, /dev/fd/N of a process substitution. Such an input can be read only once, so it is read
// whole, under the same limit as a file. Every other input of the program is opened through
// InputFile, which takes regular files only and never blocks.
#pragma once

#include <string>

namespace pelvoran {

// Everything that `fd` gives until its end; `name` is what the messages call it. Throws
// SystemError messages::fileTooLargeToOpen(name) once more than kLargestInputFileBytes have
// come, messages::cannotOpenFile(name) on a read error, messages::kOutOfResources when the
// bytes cannot be held.
std::string readWholeStream(int fd, const std::string& name);

// The whole of `path`, opened blocking (a FIFO waits for its writer, as cat waits): a regular
// file, a FIFO, a pipe, a socket or a character device. Throws SystemError
// messages::cannotOpenFile for one that cannot be opened or is a folder, else as readWholeStream.
std::string readWholeInput(const std::string& path);

} // namespace pelvoran
