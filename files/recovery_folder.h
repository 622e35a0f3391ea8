// The folder of recovery files, $XDG_STATE_HOME/pelvoran/recovery/ ($HOME/.local/state when
// XDG_STATE_HOME is unset or not absolute). It is the user's own: made with mode 0700, never
// reached through a link at its last two names, and only the user's own regular files in it
// are read or removed. Each window keeps one file, "window-<16 hex digits>.recovery"; a file
// the user declined to recover waits as "declined-<the same digits>.recovery" until the next
// start removes it.
#pragma once

#include "files/file_descriptor.h"
#include "files/recovery_file.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace pelvoran {

// A recovery file of a window no longer running is removed after this long unchanged.
inline constexpr std::time_t kRecoveryKeepSeconds = 30 * 24 * 60 * 60;

class RecoveryFolder {
public:
    // The state folder the environment names; empty when it names none.
    static std::string defaultStateHome();

    // Opens <stateHome>/pelvoran/recovery, making what is missing (the state folder's missing
    // names too, mode 0700). Nothing when it cannot be used safely: a name on the way that is
    // no folder or a link the link rule refuses, a pelvoran or recovery folder that is a link,
    // another user's, or one others may write.
    static std::optional<RecoveryFolder> open(const std::string& stateHome);

    const std::string& path() const { return path_; }

    // A name no other window's file has.
    std::string freshName() const;
    // Replaces the file `name` as a whole. Throws SystemError as OutputFile does.
    void write(const std::string& name, const RecoveryRecord& record) const;
    // Quiet when there is no such file.
    void remove(const std::string& name) const;
    // The record; nothing when the file is missing, no regular file of the user's own with one
    // link, larger than any recovery file or than memory takes, or damaged.
    std::optional<RecoveryRecord> read(const std::string& name) const;

    // The files of windows that no longer run, the most recently written first.
    std::vector<std::string> filesOfEndedWindows() const;
    // Removes the declined files, and the files of ended windows (and the user's own window
    // files that cannot be read) unchanged for longer than kRecoveryKeepSeconds before `now`.
    void sweep(std::time_t now) const;
    // Renames the file `name` to `own`, so that no other window offers it too; false when
    // another took it first.
    bool claim(const std::string& name, const std::string& own) const;
    // Renames a window's file to its declined name.
    void putAside(const std::string& name) const;

private:
    RecoveryFolder(FileDescriptor folder, std::string path) : folder_(std::move(folder)), path_(std::move(path)) {}

    FileDescriptor folder_; // O_RDONLY | O_DIRECTORY
    std::string path_;
};

} // namespace pelvoran
