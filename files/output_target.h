// Where an output file goes: the folder and the name that a write through `path` replaces.
// The path's last component is resolved here rather than by the kernel, because it is never
// opened (the file is renamed over it); a link is followed only as the kernel's
// fs.protected_symlinks rule would follow it.
#pragma once

#include "files/file_descriptor.h"

#include <string>
#include <sys/types.h>

namespace pelvoran {

struct OutputTarget {
    FileDescriptor folder;  // an O_PATH descriptor of the folder that holds `name`
    std::string name;       // one path component inside `folder`
    bool exists = false;    // a regular file of that name is there
    mode_t permissions = 0; // its permission bits, when it exists
};

// Resolves `path` (the bytes the system gave, no encoding assumed). The folders on the way are
// the kernel's to resolve; a link in the last place is followed when it is the caller's own or
// the folder owner's, or lies outside a sticky, world-writable folder, and then the link's
// target is resolved the same way. Throws SystemError messages::cannotCreateFile for an
// empty path or one holding a NUL, a missing folder, a link refused by that rule, too many
// links, anything but a regular file in the last place, and an existing file the caller may
// not write. Nothing is created.
OutputTarget resolveOutputTarget(const std::string& path);

} // namespace pelvoran
