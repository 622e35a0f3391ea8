// The batch form of pelvoran-export: many project files in one process, each written to the
// output folder under its own base name, past any that fail.
#pragma once

#include "cli/export_document.h"
#include "cli/export_options.h"

#include <string>
#include <vector>

namespace pelvoran {

// OUTDIR/<base name of input>.<format name>: "in/a.pvd" with PNG gives "OUTDIR/a.png".
std::string batchOutputPath(const std::string& outDir, const std::string& input, ImageFormat format);

// One job per input, in the order given. Throws UsageError when two inputs would be written
// to the same file, since the second would silently replace the first.
std::vector<DocumentExport> planBatch(const ExportOptions& options);

// Exports every job; each failure goes to standard error as "INPUT: message", and on a terminal
// a progress line unless `quiet`. Gives the exit status: 0 when every job was written, 1 otherwise.
int runBatch(const std::vector<DocumentExport>& jobs, bool quiet);

} // namespace pelvoran
