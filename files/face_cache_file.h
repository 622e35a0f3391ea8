// The text engine's face cache as a file of the user's: $XDG_CACHE_HOME/pelvoran/ (an absolute
// XDG_CACHE_HOME), else $HOME/.cache/pelvoran/, one file a program (FaceCache::fileName()).
// The cache is an input like any other. Its folder is reached name by name by the rule of
// output paths (output_target.h), and used only when it is a folder of the user's that no one
// else may write; the file is read only when it is a regular file of the user's that no one
// else may write, of a bounded size, checked on what was opened (never a pipe or a device, so
// nothing is waited on). It is replaced as output files are (output_file.h). Anything else and
// the cache is skipped: fontconfig is asked, and the export goes on.
#pragma once

#include "render/text/face_cache.h"

#include <functional>
#include <string>

namespace pelvoran {

// Makes the text engine keep its faces in that file. `refusedFolder`, when given, is told once,
// with the folder's path, when a folder is there that may not be used (the exporter says so;
// the window stays silent). Called once, at the start of a program.
void useFaceCacheFile(std::function<void(const std::string& folder)> refusedFolder = {});

// The store itself, opened at once.
std::unique_ptr<text::FaceCacheStore> openFaceCacheFile(const std::function<void(const std::string& folder)>& refusedFolder);

} // namespace pelvoran
