#include "cli/export_warnings.h"

#include "cli/terminal_text.h"

#include <cstdio>

namespace pelvoran {

std::string emptyOutputWarning(const std::string& outputPath)
{
    return "pelvoran-export: warning: the strip has no pixels: " + outputPath + " is written with 0 bytes";
}

std::string utf8InputWarning(const std::string& inputPath)
{
    return "pelvoran-export: warning: " + inputPath
           + " looks like UTF-8 and is read as Shift-JIS (CP932); --utf8 reads it as UTF-8";
}

std::string refusedFaceCacheWarning(const std::string& folder)
{
    return "pelvoran-export: warning: the face cache folder " + folder
           + " is not used: it is not yours alone (another user's, writable by others, or a link planted by another user)";
}

ProjectTextEncoding projectEncodingOf(const DocumentExport& job)
{
    if (job.utf8)
        return ProjectTextEncoding::Utf8;
    if (projectFileLooksUtf8(job.input))
        printWarning(utf8InputWarning(job.input));
    return ProjectTextEncoding::Cp932;
}

void printWarning(const std::string& warning)
{
    // One write per line: the batch's threads may warn at the same time.
    std::fputs((terminalText(warning) + "\n").c_str(), stderr);
}

} // namespace pelvoran
