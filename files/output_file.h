// A file that replaces its target as a whole or not at all. The bytes go to a temporary file in
// the target's folder, which commit() syncs and renames over the target; an existing target
// keeps its permission bits (and, replaced by root, its owner and group), except another user's
// file in a sticky, world-writable folder, whose bits may be a planter's: the new file then has
// the umask's. Until the commit, and after any failure, the target is untouched, and the
// temporary is gone when the object goes without a commit. Where the file system has O_TMPFILE
// the temporary has no name until just before the rename; elsewhere it is hidden beside the
// target from the start (stale_temporaries.h). Such files of the caller's that a killed process
// left for over an hour are removed by the first write of a process into that folder, and
// again each hour in a long one.
#pragma once

#include "files/byte_sink.h"
#include "files/file_descriptor.h"
#include "files/output_target.h"

#include <string>
#include <vector>

namespace pelvoran {

// Makes a write past the file size limit (ulimit -f) fail with EFBIG, which OutputFile reports
// as a write error, instead of ending the process with SIGXFSZ. Each program calls it first.
void ignoreFileSizeLimitSignal();

class OutputFile final : public ByteSink {
public:
    // `path` is the bytes the system gave; a link on the way is followed as
    // resolveOutputTarget says. Throws SystemError messages::cannotCreateFile when the file
    // cannot be created or replaced (missing or read-only folder, read-only file, a folder or
    // device in its place, a link planted by another user in a sticky folder, anywhere in the path).
    explicit OutputFile(const std::string& path);
    // The same for a target already resolved, `path` naming it in messages; a new file is
    // made with `newFileMode` (less the umask).
    OutputFile(OutputTarget target, const std::string& path, mode_t newFileMode = 0666);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws SystemError messages::kStreamWriteError when not every byte is taken.
    void write(const void* data, std::size_t size) override;
    // Puts the written bytes in place of the target. Throws messages::kStreamWriteError when a
    // write failed on the way (full disk, file size limit, I/O error), and
    // messages::cannotCreateFile when the target may not be replaced (another user's file in a
    // sticky folder).
    void commit();

private:
    void flushBuffer();
    void writeAll(const char* bytes, std::size_t size);
    void linkUnderHiddenName();
    [[noreturn]] void failWith(int error);
    void cancel();

    std::string path_;
    FileDescriptor folder_;
    std::string name_;
    FileDescriptor file_;
    std::string temporaryName_; // the temporary's name in folder_, once it has one
    std::vector<char> buffer_;
};

} // namespace pelvoran
