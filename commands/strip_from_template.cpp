/*
 * Loads a saved strip as a template and lends its tile looks, in rotation, to new text or to tiles
 * already in the workspace. Both uses go through lookOf, which pairs a text with one template
 * tile's values, and both then take over the template's settings and set Modified. Rendering is
 * left to the caller.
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

namespace {

// Template tile (i mod n)'s look with `text`. A list shorter than the template's tile count is
// the list index error, as the render of the template itself would give.
TileValues lookOf(const TileDocument& look, std::size_t i, const std::string& text)
{
    const int n = look.tileCount();
    // Keeps the remainder below from dividing by zero when a template was not made by
    // loadStripTemplate, which refuses one without tiles.
    if (n == 0)
        throw SystemError(messages::listIndexOutOfRange(0));
    // With three template tiles, texts 0 to 4 take looks 0, 1, 2, 0, 1.
    const int from = static_cast<int>(i % static_cast<std::size_t>(n));
    return {text,
            look.heightList.at(from),
            look.invertList.at(from),
            look.textColorList.at(from),
            look.fillColorList.at(from),
            look.frameColorList.at(from),
            look.shapeList.at(from),
            look.vAlignList.at(from)};
}

} // namespace

void buildStripFromTemplate(Workspace& ws, const StripTemplate& strip, const std::vector<std::string>& tileTexts)
{
    if (tileTexts.empty())
        throw SystemError(messages::kTextHasNoTiles);
    // Built apart from the workspace, so a throw from lookOf leaves the open document and settings
    // as they were.
    TileDocument built;
    for (std::size_t i = 0; i < tileTexts.size(); ++i)
        built.appendTile(lookOf(strip.document, i, tileTexts[i]), tileTexts[i]);
    ws.document = std::move(built);
    ws.settings = strip.settings;
    ws.modified = true;
}

void applyTemplateLooks(Workspace& ws, const std::vector<int>& rows, const StripTemplate& strip)
{
    std::vector<int> targets = rows;
    if (targets.empty())
        for (int i = 0; i < ws.document.tileCount(); ++i)
            targets.push_back(i);
    // Every value is read first, so that an error changes nothing.
    std::vector<TileValues> looks;
    looks.reserve(targets.size());
    // The look follows j, the place in `targets`, not the row number: rows 4 and 7 with a two-tile
    // template take looks 0 and 1.
    for (std::size_t j = 0; j < targets.size(); ++j)
        looks.push_back(lookOf(strip.document, j, ws.document.textList.at(targets[j])));
    for (std::size_t j = 0; j < targets.size(); ++j)
        ws.document.replaceTile(targets[j], looks[j], ws.document.displayList.at(targets[j]));
    ws.settings = strip.settings;
    ws.modified = true;
}

} // namespace pelvoran
