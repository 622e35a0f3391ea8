#include "cli/template_options.h"

#include "commands/transparent_export.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/template_folders.h"

#include <cstdio>

namespace pelvoran {

bool takeTemplateFlag(const std::string& name, const std::function<void()>& noValue, ExportOptions& options)
{
    bool* flag = name == "--list-templates" ? &options.listTemplates : name == "--transparent" ? &options.transparent : nullptr;
    if (!flag)
        return false;
    noValue();
    *flag = true;
    return true;
}

void checkTransparentFormat(const ExportOptions& options)
{
    if (!options.transparent)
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
    if (const std::optional<std::string> path = templatePathOf(nameOrPath))
        return *path;
    // What can be no template's name is a path, and fails as a missing file does.
    if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".pvd"))
        return nameOrPath;
    throw SystemError(messages::templateNotFound(nameOrPath));
}

} // namespace pelvoran
