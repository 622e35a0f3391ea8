// What one edit did to the tiles, held as little as it can be: for each of the nine lists the
// run of entries that differs between before and after (the entries in front of it and after
// it are the same in both). An undo history keeps these instead of whole documents.
#pragma once

#include "document/tile_document.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace pelvoran {

class TileChange {
public:
    static TileChange between(const TileDocument& before, const TileDocument& after);

    // before -> after, and after -> before. The document must be the one the change was
    // made from (or to).
    void apply(TileDocument& document) const;
    void revert(TileDocument& document) const;

    bool empty() const;
    // The display list's run: where it starts, how many rows it had before and has after.
    int firstRow() const { return runs_[8].first; }
    int rowsBefore() const { return static_cast<int>(runs_[8].before.size()); }
    int rowsAfter() const { return static_cast<int>(runs_[8].after.size()); }
    // The rows the change covers on one side: after it (`after`) or before it. `count` is 0
    // when that side holds none (a removal seen after it). They are the display list's run
    // when that changed: where rows came or went, a list of equal values (every height 30)
    // has its run wherever the equal values end, and the display entries tell tiles apart
    // best. Otherwise the rows stayed in place and every list's run is exact: all of them.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    Rows changedRows(bool after) const;
    // The bytes this change holds, its strings' buffers included.
    std::size_t heldBytes() const;

private:
    struct Run {
        int first = 0;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    static void replace(StringList& list, int first, std::size_t removed, const std::vector<std::string>& inserted);

    std::array<Run, 9> runs_; // the eight attribute lists in their order, then the display list
};

} // namespace pelvoran
