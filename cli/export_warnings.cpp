/*
 * Builds the exporter's warnings, and prints them and its errors on standard error. The functions
 * that build a text put the program's prefix before a message and print nothing; projectEncodingOf
 * and warnOfMissingFont test a condition first and hand the text to printWarning, where errors end
 * up as well.
 */
#include "cli/export_warnings.h"

#include "cli/progress_line.h"
#include "cli/standard_streams.h"
#include "cli/terminal_text.h"
#include "document/cp932.h"
#include "document/exporter_messages.h"
#include "render/text/installed_family.h"

#include <cstdio>

namespace pelvoran {

std::string emptyOutputWarning(const std::string& outputPath)
{
    return messages::exporter::kPrefix + messages::exporter::emptyOutput(outputPath);
}

std::string utf8InputWarning(const std::string& inputPath)
{
    return messages::exporter::kPrefix + messages::exporter::looksUtf8(inputPath);
}

std::string refusedFaceCacheWarning(const std::string& folder)
{
    return messages::exporter::kPrefix + messages::exporter::faceCacheFolderRefused(folder);
}

ProjectTextEncoding projectEncodingOf(const DocumentExport& job)
{
    if (job.utf8)
        return ProjectTextEncoding::Utf8;
    if (projectFileLooksUtf8(job.input))
        printWarning(utf8InputWarning(job.input));
    return ProjectTextEncoding::Cp932;
}

void warnOfMissingFont(const TileFont& font)
{
    const std::string family = cp932ToUtf8(font.name);
    if (const auto used = text::familyDrawnInstead(family, font.bold, font.italic))
        printWarning(messages::exporter::kPrefix + messages::exporter::fontNotInstalled(family, *used));
}

void printWarning(const std::string& warning)
{
    // One write per line: the batch's threads may warn at the same time.
    clearProgressLine();
    // The user's names go in before the escaping, so that their own control bytes are escaped too.
    // The newline comes after it, since terminalText would write it as \x0a.
    std::fputs((terminalText(withGivenNames(warning)) + "\n").c_str(), stderr);
}

void printError(const std::string& error) { printWarning(error); }

} // namespace pelvoran
