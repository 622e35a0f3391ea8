// Writing a project file (files/project_file.h describes the format).
#pragma once

#include "document/tile_document.h"

#include <string>
#include <vector>

namespace pelvoran {

// Writes the document and its settings to `path`, replacing the file as a whole.
// The file's lines, without their line ends.
std::vector<std::string> projectLines(const TileDocument& document, const DocumentSettings& settings);

void saveProject(const TileDocument& document, const DocumentSettings& settings, const std::string& path);

} // namespace pelvoran
