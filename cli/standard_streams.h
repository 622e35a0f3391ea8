// "-" and the other streams of a shell command line. An input that is a stream (standard input,
// a pipe, a FIFO, /dev/fd/N) is read once, whole, into a memory file that the program then
// reads like any project or text file. An image for standard output is written to a private
// temporary file first and copied out when it is complete. Messages name both as the user did.
#pragma once

#include "files/image_format.h"

#include <functional>
#include <string>

namespace pelvoran {

// The name of standard input as an input and of standard output as an output.
inline constexpr const char* kStandardStreamName = "-";
inline bool isStandardStream(const std::string& name) { return name == kStandardStreamName; }

// The path to read `given` by: `given` itself for a regular file, a folder or a name that cannot
// be looked at (opening it reports that), a memory file's path for "-" and for a stream, the
// same each time it is asked for. Throws SystemError as readWholeInput does.
std::string readablePath(const std::string& given);

// `text` with the path of every memory file and temporary output replaced by the name the user
// gave for it.
std::string withGivenNames(std::string text);

// The image that "-" as an output stands for.
class StandardOutputImage {
public:
    // Makes the private folder. Throws SystemError messages::cannotCreateFile.
    explicit StandardOutputImage(ImageFormat format);
    ~StandardOutputImage();
    StandardOutputImage(const StandardOutputImage&) = delete;
    StandardOutputImage& operator=(const StandardOutputImage&) = delete;

    // Where the image is written before it is copied.
    const std::string& path() const { return path_; }
    // Copies the complete image to standard output. Throws SystemError
    // messages::kStreamWriteError.
    void copyToStandardOutput() const;

private:
    std::string folder_;
    std::string path_;
};

// Calls `write` with the path that the image for `output` is written to: `output` itself, or for
// "-" a temporary file that is copied to standard output once `write` has returned true (false:
// no image was written).
void writeImageTo(const std::string& output, ImageFormat format, const std::function<bool(const std::string&)>& write);

// True when standard output is a terminal, which an image is never written to.
bool standardOutputIsTerminal();

} // namespace pelvoran
