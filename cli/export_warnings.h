// Warnings of pelvoran-export: printed on standard error, the export goes on and the exit
// status stays what the export makes it.
#pragma once

#include "cli/export_document.h"
#include "files/project_text_encoding.h"

#include <string>

namespace pelvoran {

// "pelvoran-export: warning: the strip has no pixels: OUTPUT is written with 0 bytes"
std::string emptyOutputWarning(const std::string& outputPath);

// "pelvoran-export: warning: INPUT looks like UTF-8 and is read as Shift-JIS (CP932); --utf8 reads it as UTF-8"
std::string utf8InputWarning(const std::string& inputPath);
// The face cache folder is there but may not be used: another user's, writable by others, or
// reached through a refused link.
std::string refusedFaceCacheWarning(const std::string& folder);

// The encoding the job reads its project file in; warns of a UTF-8 looking file read as CP932.
ProjectTextEncoding projectEncodingOf(const DocumentExport& job);

// Prints `warning` and a newline on standard error in one write, escaped for the terminal.
void printWarning(const std::string& warning);

} // namespace pelvoran
