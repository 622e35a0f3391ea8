// pelvoran-export's options for the shipped and the user's templates and for the transparent
// background: --list-templates, --template NAME (a name as well as a path) and --transparent.
// The options themselves are rows of the option table (export_options.cpp).
#pragma once

#include "cli/export_options.h"

#include <string>

namespace pelvoran {

// --transparent with a BMP or JPEG image to write: throws UsageError
// messages::noTransparencyInFormat. A run that writes no image (--save-project alone) passes.
void checkTransparentFormat(const ExportOptions& options);

// --list-templates: every template's name on a line of its own, the user's first. Gives the
// exit status, 0.
int printTemplateNames();

// --template's value as a path: "-" (standard input) as it is, the value when a file of that
// name exists, else the path of the template of that name. A missing file whose value holds a
// '/' or ends in ".pvd" is given back as it is (its open fails as a file's); else throws
// SystemError messages::exporter::templateNotFound.
std::string templateFileOf(const std::string& nameOrPath);

} // namespace pelvoran
