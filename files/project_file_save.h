// Writing a project file (files/project_file.h describes the format).
#pragma once

#include "document/tile_document.h"

#include <string>

namespace pelvoran {

// Writes the document and its settings to `path`, replacing the file as a whole.
void saveProject(const TileDocument& document, const DocumentSettings& settings, const std::string& path);

} // namespace pelvoran
