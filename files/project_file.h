// The project data file (*.pvd): ten CR LF lines in CP932, the header line, the settings line
// and the eight attribute lists as comma text. Read by loadProject, written by saveProject.
#pragma once

#include "files/project_file_load.h"
#include "files/project_file_save.h"

#include <cstddef>

namespace pelvoran {

// The header line and the format tag of the settings line, in CP932 (ASCII).
inline constexpr const char* kProjectHeaderLine = "Pelvoran SE";
inline constexpr const char* kProjectFormatTag = "SE1.00";
// The header line, the settings line and the eight attribute lists.
inline constexpr std::size_t kProjectLineCount = 10;

} // namespace pelvoran
