/*
 * Records how two documents differ as one replaced run per list, and plays that forward or back.
 * For each pair of lists, between trims the entries that match at the front and at the back and
 * keeps both versions of what is left. apply splices the new run over the old one and revert does
 * the opposite, each by position and count without comparing texts. So apply needs the lists as
 * they stood in `before`, and revert as in `after`.
 */
#include "document/tile_change.h"

#include <algorithm>

namespace pelvoran {
namespace {

std::size_t bytesOf(const std::vector<std::string>& entries)
{
    std::size_t bytes = entries.capacity() * sizeof(std::string);
    for (const std::string& entry : entries) {
        // Short texts live inside the string itself.
        if (entry.capacity() > std::string().capacity())
            bytes += entry.capacity() + 1;
    }
    return bytes;
}

std::vector<std::string> entriesOf(const StringList& list, int first, int end)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(end - first));
    for (int i = first; i < end; ++i)
        entries.emplace_back(list.view(i));
    return entries;
}

} // namespace

TileChange TileChange::between(const TileDocument& before, const TileDocument& after)
{
    TileChange change;
    const auto from = before.allLists();
    const auto to = after.allLists();
    for (std::size_t i = 0; i < from.size(); ++i) {
        const StringList& a = *from[i];
        const StringList& b = *to[i];
        const int shorter = std::min(a.count(), b.count());
        int front = 0;
        while (front < shorter && a.view(front) == b.view(front))
            ++front;
        int back = 0;
        // The bound keeps an entry from being trimmed at both ends: when a, a becomes a, a, a, the
        // front takes 2 and the back 0, which leaves one a inserted at index 2.
        while (back < shorter - front && a.view(a.count() - 1 - back) == b.view(b.count() - 1 - back))
            ++back;
        Run& run = change.runs_[i];
        run.first = front;
        run.before = entriesOf(a, front, a.count() - back);
        run.after = entriesOf(b, front, b.count() - back);
    }
    return change;
}

void TileChange::replace(StringList& list, int first, std::size_t removed, const std::vector<std::string>& inserted)
{
    list.splice(first, static_cast<int>(removed), inserted);
}

void TileChange::apply(TileDocument& document) const
{
    const auto lists = document.allLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        replace(*lists[i], runs_[i].first, runs_[i].before.size(), runs_[i].after);
}

void TileChange::revert(TileDocument& document) const
{
    const auto lists = document.allLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        replace(*lists[i], runs_[i].first, runs_[i].after.size(), runs_[i].before);
}

bool TileChange::empty() const
{
    return std::all_of(runs_.begin(), runs_.end(), [](const Run& r) { return r.before.empty() && r.after.empty(); });
}

std::size_t TileChange::heldBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const Run& run : runs_)
        bytes += bytesOf(run.before) + bytesOf(run.after);
    return bytes;
}

} // namespace pelvoran
