/*
 * Turns a document and its settings into the lines that projectFromLines reads back, and hands
 * them to saveLinesToFile; recoveryFileBytes embeds the same lines.
 */
#include "files/project_file_save.h"

#include "document/integer_text.h"
#include "files/comma_text.h"
#include "files/line_file.h"
#include "files/project_file.h"

namespace pelvoran {

std::vector<std::string> projectLines(const TileDocument& document, const DocumentSettings& s)
{
    // The box texts are stored as the user left them; loading normalises them.
    std::vector<std::string> settingsItems = {kProjectFormatTag};
    for (const std::string* text : s.texts())
        settingsItems.push_back(*text);
    // The loader picks settings items by index, with the format tag compared at item 0, so the
    // order of these pushes is part of the format.
    settingsItems.push_back(decimalText(s.backgroundColor));
    std::vector<std::string> lines;
    lines.reserve(kProjectLineCount);
    lines.emplace_back(kProjectHeaderLine);
    lines.push_back(toCommaText(settingsItems));
    for (const StringList* list : document.attributeLists())
        lines.push_back(toCommaText(*list));
    return lines;
}

void saveProject(const TileDocument& document, const DocumentSettings& settings, const std::string& path)
{
    saveLinesToFile(projectLines(document, settings), path);
}

} // namespace pelvoran
