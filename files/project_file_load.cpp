#include "files/project_file_load.h"

#include "document/integer_text.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/comma_text.h"
#include "files/line_file.h"
#include "files/project_file.h"

namespace pelvoran {
namespace {

constexpr int kFirstListLine = 2;

// Line `index` of the file, or the list index error for a missing one.
std::string& lineAt(std::vector<std::string>& lines, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        throw SystemError(messages::listIndexOutOfRange(index));
    return lines[static_cast<std::size_t>(index)];
}

// Reads the settings items in order, the general settings and then the background colour;
// each is applied before the next is read, so a missing item leaves the ones before it applied.
void applySettings(const StringList& items, DocumentSettings& settings)
{
    const auto texts = settings.texts();
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i) {
        const GeneralSetting& setting = *kGeneralSettings[i];
        *texts[i] = decimalText(integerOr(items.at(setting.item), setting.fallback));
    }
    settings.backgroundColor = integerOr(items.at(kBackgroundColorItem), kWhite);
}

// Lines 2 to 9 into the eight attribute lists, then one bare-text display entry per tile text.
// Each line is let go once read, so that a huge line and its items are not all held at once. A
// missing line empties every list again before the error goes on.
void readLists(std::vector<std::string>& lines, TileDocument& document)
{
    try {
        int line = kFirstListLine;
        for (StringList* list : document.attributeLists()) {
            std::string& text = lineAt(lines, line++);
            fromCommaText(text, *list);
            std::string().swap(text);
        }
    } catch (...) {
        document.clearTiles();
        throw;
    }
    // The display entries are the tile texts: a copy of the list, no larger than it.
    document.displayList = document.textList;
}

} // namespace

bool loadProject(const std::string& path, TileDocument& document, DocumentSettings& settings,
                 ProjectTextEncoding encoding)
{
    // The project is ten lines; what follows them is never read, so it is not kept either.
    std::vector<std::string> lines = loadLinesFromFile(path, kProjectLineCount);
    if (encoding == ProjectTextEncoding::Utf8)
        lines = cp932LinesOfUtf8(std::move(lines), path);
    return projectFromLines(std::move(lines), document, settings);
}

bool projectFromLines(std::vector<std::string> lines, TileDocument& document, DocumentSettings& settings)
{
    StringList settingsItems;
    fromCommaText(lineAt(lines, 1), settingsItems);
    if (lineAt(lines, 0) != kProjectHeaderLine || settingsItems.at(0) != kProjectFormatTag)
        return false;
    applySettings(settingsItems, settings);
    readLists(lines, document);
    return true;
}

} // namespace pelvoran
