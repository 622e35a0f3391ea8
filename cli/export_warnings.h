// What pelvoran-export prints on standard error: its warnings (the export goes on and the exit
// status stays what the export makes it) and its errors, each one line in one write, with the
// names the user gave for streams and escaped for the terminal.
#pragma once

#include "cli/export_document.h"
#include "files/project_text_encoding.h"

#include <string>

namespace pelvoran {

// "pelvoran-export: 警告: 画像に画素がないため、OUTPUT は 0 バイトのファイルになります"
std::string emptyOutputWarning(const std::string& outputPath);

// "pelvoran-export: 警告: INPUT は UTF-8 で書かれているようですが、…"
std::string utf8InputWarning(const std::string& inputPath);
// "pelvoran-export: 警告: フォント キャッシュのフォルダー FOLDER は使いません (…)": the folder is
// another user's, writable by others, or reached through a refused link.
std::string refusedFaceCacheWarning(const std::string& folder);

// The encoding the job reads its project file in; warns of a UTF-8 looking file read as CP932.
ProjectTextEncoding projectEncodingOf(const DocumentExport& job);

// Warns when --font named a family that no installed face has, naming the one drawn instead.
void warnOfMissingFont(const TileFont& font);

// Prints `warning` and a newline on standard error in one write.
void printWarning(const std::string& warning);
// The same for an error message (without the program's name, as the window shows it).
void printError(const std::string& error);

} // namespace pelvoran
