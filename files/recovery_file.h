// The recovery file: what a window holds that is not saved yet, kept so that a crash loses
// nothing. CR LF lines: a header, then the project file's own ten lines.
//   Pelvoran SE recovery
//   version 1
//   file <the project file it belongs to, its bytes in hexadecimal; nothing when untitled>
//   process <pid> <start in clock ticks after boot>
//   boot <the kernel's boot id>
//   host <the host name in hexadecimal>
//   Pelvoran SE ... (the project file)
#pragma once

#include "document/tile_document.h"
#include "files/process_identity.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

// Who wrote a recovery file, and for which project file.
struct RecoveryHeader {
    std::string projectFile; // bytes; empty when the document had no file
    ProcessIdentity writer;

    bool operator==(const RecoveryHeader&) const = default;
};

struct RecoveryRecord {
    RecoveryHeader header;
    TileDocument document;
    DocumentSettings settings;
};

// The header lines; a header's end lies this far into the file at most.
inline constexpr std::size_t kLongestRecoveryHeaderBytes = 32 * 1024;

std::string recoveryFileBytes(const RecoveryRecord& record);

// The header at the start of `bytes`; nothing when they hold no complete header of this version.
std::optional<RecoveryHeader> recoveryHeaderOf(std::string_view bytes);

// The whole record; nothing when the header or the project lines are damaged.
std::optional<RecoveryRecord> recoveryRecordOf(std::string_view bytes);

} // namespace pelvoran
