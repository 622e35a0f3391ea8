// Reading a project file (files/project_file.h describes the format).
#pragma once

#include "document/tile_document.h"
#include "files/project_text_encoding.h"

#include <string>
#include <vector>

namespace pelvoran {

// Reads the file into a reset document and its settings. False when the first two lines are not
// a project's header and settings line: nothing is taken then. Throws SystemError when the file
// cannot be read or a line or settings item is missing; after a missing line the attribute lists
// and the display list are all empty again, so the document stays consistent.
// Read as UTF-8, the lines are converted to CP932 first (see cp932LinesOfUtf8).
bool loadProject(const std::string& path, TileDocument& document, DocumentSettings& settings,
                 ProjectTextEncoding encoding = ProjectTextEncoding::Cp932);

// The same for the file's lines already read (in CP932); each is let go once taken.
bool projectFromLines(std::vector<std::string> lines, TileDocument& document, DocumentSettings& settings);

} // namespace pelvoran
