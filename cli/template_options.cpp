#include "cli/template_options.h"

#include "cli/standard_streams.h"
#include "commands/transparent_export.h"
#include "document/exporter_messages.h"
#include "document/system_error.h"
#include "files/template_folders.h"

#include <cstdio>

namespace pelvoran {

void checkTransparentFormat(const ExportOptions& options)
{
    if (!options.transparent)
        return;
    const TextStripOptions& t = options.textStrips;
    const bool writesImage = !t.given() || t.textFile || !options.output.empty();
    if (!writesImage)
        return;
    try {
        checkTakesTransparency(options.format);
    } catch (const SystemError& e) {
        throw UsageError(e.what());
    }
}

int printTemplateNames()
{
    // The names are UTF-8 file names, printed as they are, like the paths the exporter prints.
    for (const TemplateEntry& entry : listTemplates())
        std::printf("%s\n", entry.name.c_str());
    return 0;
}

std::string templateFileOf(const std::string& nameOrPath)
{
    if (isStandardStream(nameOrPath))
        return nameOrPath;
    if (const std::optional<std::string> path = templatePathOf(nameOrPath))
        return *path;
    // What can be no template's name is a path, and fails as a missing file does.
    if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".pvd"))
        return nameOrPath;
    throw SystemError(messages::exporter::templateNotFound(nameOrPath));
}

} // namespace pelvoran
