// One document through the exporter: opened as the window's Open does, written as its image
// export does. Shared by the single form and the batch form of pelvoran-export.
#pragma once

#include "commands/workspace.h"
#include "files/image_format.h"

#include <optional>
#include <string>

namespace pelvoran {

struct DocumentExport {
    std::string input;  // UTF-8 path of the project file
    std::string output; // UTF-8 path of the image file
    ImageFormat format = ImageFormat::Bmp;
    AntialiasMode antialias = AntialiasMode::None;
    TileFont font = TileFont::startUp();
    bool utf8 = false;  // read the project file as UTF-8
    bool transparent = false; // PNG with alpha where no tile is drawn
};

// The window's file choosers give full paths, and the messages name files by them: the
// exporter does the same with the paths it was given.
std::string fullPath(const std::string& path);

// Writes the image; on failure gives the text the user sees (UTF-8, the error report's text or
// the invalid-file message) and the output is left as it was.
std::optional<std::string> exportDocument(const DocumentExport& job);

} // namespace pelvoran
