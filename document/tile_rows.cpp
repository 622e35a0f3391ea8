/*
 * Edits several rows column by column: each of the nine lists gets the same change, after the
 * indexes have been checked against all of them. Removing rows and moving them to a target rebuild
 * each list from an edited copy, inserting makes one splice per list, and moving by one step swaps
 * neighbours in place. Both kinds of move return the tiles' new rows.
 */
#include "document/tile_rows.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <algorithm>
#include <iterator>

namespace pelvoran {
namespace {

// Same order as allLists(), display text last, so that entry i belongs to list i. tileAt() fills a
// tile through these pointers; insertTiles() reads through the const overload.
std::array<std::string*, 9> entriesOf(TileEntries& t)
{
    TileValues& v = t.values;
    return {&v.text, &v.height, &v.invert, &v.textColor, &v.fillColor, &v.frameColor, &v.shape, &v.vAlign,
            &t.displayText};
}

std::array<const std::string*, 9> entriesOf(const TileEntries& t)
{
    const TileValues& v = t.values;
    return {&v.text, &v.height, &v.invert, &v.textColor, &v.fillColor, &v.frameColor, &v.shape, &v.vAlign,
            &t.displayText};
}

// Raises the list index error unless every list holds `row`.
void checkRow(const TileDocument& document, int row)
{
    for (const StringList* list : document.allLists())
        list->at(row);
}

void checkRows(const TileDocument& document, const std::vector<int>& rows)
{
    // The rows ascend, so the first and last bound all the others. An empty selection passes, as
    // it touches nothing.
    if (!rows.empty()) {
        checkRow(document, rows.front());
        checkRow(document, rows.back());
    }
}

// The entries of `list` at `rows` taken out, in order; the rest closes up.
std::vector<std::string> takeOut(std::vector<std::string>& list, const std::vector<int>& rows)
{
    std::vector<std::string> taken;
    taken.reserve(rows.size());
    // `next` is the row awaited and `kept` the place for the next entry that stays. With A B C D E
    // and rows 1 and 3, B and D are taken and A C E remain. A repeated or descending row would
    // never match again and would block all rows after it.
    std::size_t next = 0, kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (next < rows.size() && static_cast<std::size_t>(rows[next]) == i) {
            taken.push_back(std::move(list[i]));
            ++next;
        } else {
            // Skips moving a string onto itself, which could lose its text.
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
    return taken;
}

// Runs `edit` on a copy of the list's entries and keeps the result: the list is rebuilt once,
// whatever the edit moves.
template <typename Edit>
void editEntries(StringList& list, Edit edit)
{
    // The list is assigned only after the edit has finished, so an edit that throws leaves it as
    // it was.
    std::vector<std::string> items = list.items();
    edit(items);
    list = StringList(items);
}

} // namespace

TileEntries tileAt(const TileDocument& document, int row)
{
    TileEntries tile;
    const auto lists = document.allLists();
    const auto entries = entriesOf(tile);
    for (std::size_t i = 0; i < lists.size(); ++i)
        *entries[i] = lists[i]->at(row);
    return tile;
}

std::vector<TileEntries> tilesAt(const TileDocument& document, const std::vector<int>& rows)
{
    std::vector<TileEntries> tiles;
    tiles.reserve(rows.size());
    for (int row : rows)
        tiles.push_back(tileAt(document, row));
    return tiles;
}

void insertTiles(TileDocument& document, int index, const std::vector<TileEntries>& tiles)
{
    const auto lists = document.allLists();
    for (const StringList* list : lists) {
        // An index equal to the count is allowed and appends.
        if (index < 0 || index > list->count())
            throw SystemError(messages::listIndexOutOfRange(index));
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Gathers one field of all the tiles, so each list is spliced once, however many tiles
        // come in.
        std::vector<std::string> column;
        column.reserve(tiles.size());
        for (const TileEntries& tile : tiles)
            column.push_back(*entriesOf(tile)[i]);
        lists[i]->splice(index, 0, column);
    }
}

void removeTiles(TileDocument& document, const std::vector<int>& rows)
{
    checkRows(document, rows);
    for (StringList* list : document.allLists())
        editEntries(*list, [&](std::vector<std::string>& items) { takeOut(items, rows); });
}

std::vector<int> moveTilesTo(TileDocument& document, const std::vector<int>& rows, int target)
{
    checkRows(document, rows);
    const int count = static_cast<int>(rows.size());
    for (const StringList* list : document.allLists()) {
        // The target counts in the list without the taken rows: with 5 entries and 2 rows, 0 to 3
        // are valid. Moving rows 0 and 1 of A B C D E to 2 leaves C D E, then gives C D A B E and
        // the new rows 2 and 3.
        if (target < 0 || target > list->count() - count)
            throw SystemError(messages::listIndexOutOfRange(target));
    }
    for (StringList* list : document.allLists()) {
        editEntries(*list, [&](std::vector<std::string>& items) {
            std::vector<std::string> taken = takeOut(items, rows);
            items.insert(items.begin() + target, std::make_move_iterator(taken.begin()),
                         std::make_move_iterator(taken.end()));
        });
    }
    std::vector<int> moved(rows.size());
    for (int i = 0; i < count; ++i)
        moved[static_cast<std::size_t>(i)] = target + i;
    return moved;
}

bool canMoveTilesBy(const TileDocument& document, const std::vector<int>& rows, int step)
{
    if (rows.empty() || (step != -1 && step != 1))
        return false;
    // Only the row nearest the edge can be blocked; the others have room if it has. With 5 tiles,
    // rows 2 and 4 cannot go down, because 4 + 1 is not below 5.
    return step < 0 ? rows.front() > 0 : rows.back() + 1 < document.tileCount();
}

std::vector<int> moveTilesBy(TileDocument& document, const std::vector<int>& rows, int step)
{
    if (!canMoveTilesBy(document, rows, step))
        return rows;
    checkRows(document, rows);
    // The edge row swaps with a row outside the selection, which checkRows() does not cover;
    // canMoveTilesBy() looked only at the display list's count.
    checkRow(document, step < 0 ? rows.front() - 1 : rows.back() + 1);
    std::vector<int> moved = rows;
    // Each row swaps with its neighbour, nearest the edge first, so that a block moves whole.
    auto swapWithNeighbour = [&](int row) {
        for (StringList* list : document.allLists()) {
            // A copy, because the next line overwrites this entry before it reaches the neighbour.
            const std::string here = list->at(row);
            list->set(row, list->view(row + step));
            list->set(row + step, here);
        }
    };
    // Moving rows 1 and 2 of A B C D up gives B A C D, then B C A D. In the reverse order C would
    // jump to row 0 and B would stay at row 2.
    if (step < 0) {
        for (int row : rows)
            swapWithNeighbour(row);
    } else {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            swapWithNeighbour(*it);
    }
    for (int& row : moved)
        row += step;
    return moved;
}

} // namespace pelvoran
