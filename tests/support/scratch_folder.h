// A scratch folder for a test, and whole-file reads and writes by the path's own bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pelvoran::test {

using Names = std::vector<std::string>;

// A fresh folder under $TMPDIR (else, or when other users may not enter $TMPDIR, /tmp) that
// other users may enter (mode 0755), removed with everything in it, without following links.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // The names in the folder, hidden ones included, sorted by their bytes: a test sees that no
    // temporary file stayed behind.
    Names names() const;

private:
    std::string root_;
};

// The names in `folder`, hidden ones included, sorted by their bytes; none when it cannot be read.
Names namesIn(const std::string& folder);

// The file's bytes; "" when it cannot be read.
std::string readBytes(const std::string& path);

// Creates or truncates the file and writes `bytes` (a failure makes the test fail).
void writeBytes(const std::string& path, const std::string& bytes);

// What `write` leaves at a path of a fresh scratch folder that held `previous`.
std::string bytesWrittenOver(const std::string& previous, const std::function<void(const std::string& path)>& write);

} // namespace pelvoran::test
