// pelvoran-export's options for the shipped and the user's templates and for the transparent
// background: --list-templates, --template NAME (a name as well as a path) and --transparent.
#pragma once

#include "cli/export_options.h"

#include <functional>
#include <string>

namespace pelvoran {

// Takes --list-templates and --transparent (`noValue` refuses "=value"); false for any other.
bool takeTemplateFlag(const std::string& name, const std::function<void()>& noValue, ExportOptions& options);

// --transparent with a BMP or JPEG output: throws UsageError messages::noTransparencyInFormat.
void checkTransparentFormat(const ExportOptions& options);

// --list-templates: every template's name on a line of its own, the user's first. Gives the
// exit status, 0.
int printTemplateNames();

// --template's value as a path: the value when a file of that name exists, else the path of the
// template of that name. A missing file whose value holds a '/' or ends in ".pvd" is given back
// as it is (its open fails as a file's); else throws SystemError messages::templateNotFound.
std::string templateFileOf(const std::string& nameOrPath);

} // namespace pelvoran
