/*
 * Keeps one tile spread over nine parallel string lists: entry i of the eight attribute lists and
 * entry i of the display list together describe tile i. The tile operations therefore make the
 * same edit in all nine, pairing values with lists by position. The numeric settings are held as
 * text and parsed when asked for.
 */
#include "document/tile_document.h"

#include "document/cp932.h"
#include "document/integer_text.h"

namespace pelvoran {

std::array<StringList*, 8> TileDocument::attributeLists()
{
    return {&textList, &heightList, &invertList, &textColorList,
            &fillColorList, &frameColorList, &shapeList, &vAlignList};
}

std::array<const StringList*, 8> TileDocument::attributeLists() const
{
    return {&textList, &heightList, &invertList, &textColorList,
            &fillColorList, &frameColorList, &shapeList, &vAlignList};
}

std::array<StringList*, 9> TileDocument::allLists()
{
    // Slot 8 is the display list; entriesOf() in tile_rows.cpp and TileChange's runs rely on that
    // place.
    const auto a = attributeLists();
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &displayList};
}

std::array<const StringList*, 9> TileDocument::allLists() const
{
    const auto a = attributeLists();
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &displayList};
}

namespace {
// Must keep the order of attributeLists(), since callers write field i to list i: with text and
// height swapped here, heights would land in the text list. The pointers are good only while `v`
// lives.
std::array<const std::string*, 8> fieldsOf(const TileValues& v)
{
    return {&v.text, &v.height, &v.invert, &v.textColor, &v.fillColor, &v.frameColor, &v.shape, &v.vAlign};
}
} // namespace

void TileDocument::appendTile(const TileValues& values, std::string displayText)
{
    const auto fields = fieldsOf(values);
    const auto lists = attributeLists();
    for (size_t i = 0; i < lists.size(); ++i)
        lists[i]->append(*fields[i]);
    displayList.append(displayText);
}

void TileDocument::insertTile(int index, const TileValues& values, std::string displayText)
{
    const auto fields = fieldsOf(values);
    const auto lists = attributeLists();
    for (size_t i = 0; i < lists.size(); ++i)
        lists[i]->insert(index, *fields[i]);
    displayList.insert(index, displayText);
}

void TileDocument::deleteTile(int index)
{
    for (StringList* list : attributeLists())
        list->remove(index);
    displayList.remove(index);
}

void TileDocument::replaceTile(int index, const TileValues& values, std::string displayText)
{
    const auto fields = fieldsOf(values);
    const auto lists = attributeLists();
    // These reads serve only as the index check, made on all nine lists before the first set() so
    // that a short list cannot leave a tile half replaced.
    for (const StringList* list : lists)
        list->view(index);
    displayList.view(index);
    for (size_t i = 0; i < lists.size(); ++i)
        lists[i]->set(index, *fields[i]);
    displayList.set(index, displayText);
}

void TileDocument::moveTile(int from, int to)
{
    auto lists = attributeLists();
    for (const StringList* list : lists) {
        list->view(from);
        list->view(to);
    }
    displayList.view(from);
    displayList.view(to);
    // `to` counts after the removal: in A B C D, moving 0 to 2 leaves B C D, then gives B C A D.
    // The entry is copied because remove() takes the original out of the list.
    auto move = [from, to](StringList& list) {
        const std::string entry = list.at(from);
        list.remove(from);
        list.insert(to, entry);
    };
    for (StringList* list : lists)
        move(*list);
    move(displayList);
}

void TileDocument::clearTiles()
{
    for (StringList* list : attributeLists())
        list->clear();
    displayList.clear();
}

// Parsed afresh at each call, so an edited text takes effect at once; the fallback is separate
// from the default text.
std::int32_t DocumentSettings::margin() const { return integerOr(marginText, general_setting::margin.fallback); }
std::int32_t DocumentSettings::frameWidth() const
{
    return integerOr(frameWidthText, general_setting::frameWidth.fallback);
}
std::int32_t DocumentSettings::cornerPercent() const
{
    return integerOr(cornerPercentText, general_setting::cornerPercent.fallback);
}
std::int32_t DocumentSettings::scalePercent() const
{
    return integerOr(scalePercentText, general_setting::scalePercent.fallback);
}

TileFont TileFont::startUp()
{
    TileFont font;
    font.name = cp932("ＭＳ ゴシック");
    return font;
}

} // namespace pelvoran
