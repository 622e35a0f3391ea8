// A strip built from a saved strip and a text: the text's characters become the tiles, each
// taking the look of a template tile in turn, on the template's general settings.
#pragma once

#include "commands/workspace.h"
#include "files/project_text_encoding.h"

#include <optional>
#include <string>
#include <vector>

namespace pelvoran {

struct StripTemplate {
    TileDocument document;
    DocumentSettings settings;
};

// The project file at `path` as a template: nothing when its first lines are no project's (the
// front end shows messages::kInvalidProjectFile). Throws SystemError as Open does, and
// messages::templateHasNoTiles when the file holds no tile to take a look from. `encoding` as
// for Open.
std::optional<StripTemplate> loadStripTemplate(const std::string& path,
                                              ProjectTextEncoding encoding = ProjectTextEncoding::Cp932);

// Replaces the workspace's document and settings: tile i has text tileTexts[i] and the height,
// invert flag, colours, shape and vertical position of template tile i mod n, as the template
// stores them; the settings are the template's. Each display entry is the tile's text, as after
// Open. Modified is set: the strip is not saved anywhere yet. Throws messages::kTextHasNoTiles
// for no text at all, and the list index error for a template list shorter than its tiles.
void buildStripFromTemplate(Workspace& ws, const StripTemplate& strip, const std::vector<std::string>& tileTexts);

// Gives the template's looks to the tiles of `rows` (ascending; every tile when empty): the
// j-th of them takes the height, invert flag, colours, shape and vertical position of template
// tile j mod n and keeps its text and display entry; the settings become the template's. Sets
// Modified; renders nothing. Throws the list index error for a template list shorter than its
// tiles, before anything is changed.
void applyTemplateLooks(Workspace& ws, const std::vector<int>& rows, const StripTemplate& strip);

} // namespace pelvoran
