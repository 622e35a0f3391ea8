// pelvoran-export's strips built from a template and a text: one strip from --text, or one
// strip per line of --text-file, written into the --batch folder past any line that fails.
#pragma once

#include "cli/export_options.h"

#include <string>

namespace pelvoran {

// A strip per line goes to OUTDIR/<name>.<format name>, the name from the pattern.
std::string textLineOutputPath(const std::string& outDir, const std::string& name, ImageFormat format);

// Runs the form that options.textStrips gives. Errors go to standard error: a line's as
// "FILE の N 行目: message". Gives the exit status: 0 when everything was written, 1 otherwise.
int runTextStrips(const ExportOptions& options);

} // namespace pelvoran
