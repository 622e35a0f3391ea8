// Where an output file goes: the folder and the name that a write through `path` replaces.
// The path is resolved here one name at a time rather than by the kernel, so that every link on
// the way, in the middle as in the last place, is judged by the kernel's fs.protected_symlinks
// rule whatever that setting says; the last name is never opened (the file is renamed over it).
#pragma once

#include "files/file_descriptor.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace pelvoran {

struct OutputTarget {
    FileDescriptor folder;  // an O_PATH descriptor of the folder that holds `name`
    std::string name;       // one path component inside `folder`
    bool exists = false;    // a regular file of that name is there
    // Of the existing file, when there is one:
    mode_t permissions = 0; // its permission bits
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
    // The folder is sticky and world-writable, as /tmp is.
    bool inStickyFolder = false;
};

// Resolves `path` (the bytes the system gave, no encoding assumed). A link met on the way is
// followed when it is the caller's own or the folder owner's, or lies outside a sticky,
// world-writable folder; its target is then resolved the same way, name by name (a relative
// target from the link's folder). Throws SystemError messages::cannotCreateFile for an empty
// path or one holding a NUL, a missing or unsearchable folder, a link refused by that rule, too
// many links, anything but a regular file in the last place, and an existing file the caller
// may not write. Nothing is created.
OutputTarget resolveOutputTarget(const std::string& path);
// The same with a relative `path` taken from `folder` (a descriptor) instead of the working folder.
OutputTarget resolveOutputTargetIn(int folder, const std::string& path);

// An O_PATH descriptor of the folder `path` names, every name of it reached by the same rule.
// Throws SystemError messages::cannotCreateFile when one is missing, refused or no folder.
FileDescriptor resolveFolder(const std::string& path);
// The same, a missing name made a folder of mode 0700 on the way.
FileDescriptor openFolderMakingMissing(const std::string& path);

// Which file a write through a path replaces: the folder it lands in, by device and inode, and
// the name there, after every link on the way. Two paths of one identity write one file (a
// second name of the same inode does not: the rename gives each name a file of its own).
struct OutputIdentity {
    dev_t device = 0;
    ino_t folder = 0;
    std::string name;
    bool operator==(const OutputIdentity&) const = default;
};
struct OutputIdentityHash {
    std::size_t operator()(const OutputIdentity& id) const noexcept;
};

// Nothing when the path is refused: its write reports that.
std::optional<OutputIdentity> outputIdentityOf(const std::string& path);

// Throws SystemError messages::cannotCreateFile(output) when `output` names the very file that
// `input` names (the same device and inode, also through links): writing it would destroy the
// input. Nothing happens when either is missing; an output path that is refused anyway is
// left for the write to report.
void refuseOutputOverInput(const std::string& input, const std::string& output);

} // namespace pelvoran
