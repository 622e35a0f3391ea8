// The project data file (*.pvd): ten CR LF lines in CP932, the header line, the settings line
// and the eight attribute lists as comma text.
#pragma once

#include "document/tile_document.h"

#include <string>

namespace pelvoran {

// Writes the document and its settings to `path`, replacing the file as a whole.
void saveProject(const TileDocument& document, const DocumentSettings& settings, const std::string& path);

// Reads the file into a reset document and its settings. False when the first two lines are not
// a project's header and settings line: nothing is taken then. Throws SystemError when the file
// cannot be read or a line or settings item is missing; after a missing line the attribute lists
// and the display list are all empty again, so the document stays consistent.
bool loadProject(const std::string& path, TileDocument& document, DocumentSettings& settings);

// The header line and the format tag of the settings line, in CP932 (ASCII).
inline constexpr const char* kProjectHeaderLine = "Pelvoran SE";
inline constexpr const char* kProjectFormatTag = "SE1.00";

} // namespace pelvoran
