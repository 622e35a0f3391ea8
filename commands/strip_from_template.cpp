/*
 * Loads a saved strip as a pattern and builds new documents by cycling through its tiles. The
 * template is only read while building, so one loaded template can serve many strips, as runLines
 * does from several jobs.
 */
#include "commands/strip_from_template.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/project_file_load.h"

namespace pelvoran {

std::optional<StripTemplate> loadStripTemplate(const std::string& path, ProjectTextEncoding encoding)
{
    StripTemplate strip;
    if (!loadProject(path, strip.document, strip.settings, encoding))
        return std::nullopt;
    if (strip.document.tileCount() == 0)
        throw SystemError(messages::templateHasNoTiles(path));
    return strip;
}

void buildStripFromTemplate(Workspace& ws, const StripTemplate& strip, const std::vector<std::string>& tileTexts)
{
    const TileDocument& look = strip.document;
    const int n = look.tileCount();
    if (tileTexts.empty())
        throw SystemError(messages::kTextHasNoTiles);
    // loadStripTemplate refuses such a template, but a StripTemplate can also be filled directly;
    // n = 0 would make the modulo below divide by zero.
    if (n == 0)
        throw SystemError(messages::listIndexOutOfRange(0));
    // Built aside and moved in after the loop, so an exception from at() leaves the workspace's
    // document and settings as they were.
    TileDocument built;
    for (std::size_t i = 0; i < tileTexts.size(); ++i) {
        // With n = 3, texts 0 to 4 take the look of tiles 0, 1, 2, 0, 1.
        const int from = static_cast<int>(i % static_cast<std::size_t>(n));
        // A list shorter than the template's tile count is the list index error, as the render
        // of the template itself would give.
        const TileValues values{tileTexts[i],
                                look.heightList.at(from),
                                look.invertList.at(from),
                                look.textColorList.at(from),
                                look.fillColorList.at(from),
                                look.frameColorList.at(from),
                                look.shapeList.at(from),
                                look.vAlignList.at(from)};
        built.appendTile(values, tileTexts[i]);
    }
    ws.document = std::move(built);
    ws.settings = strip.settings;
    ws.modified = true;
}

} // namespace pelvoran
