#include "document/tile_change.h"

#include <algorithm>

namespace pelvoran {
namespace {

std::array<const StringList*, 9> listsOf(const TileDocument& d)
{
    const auto a = d.attributeLists();
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &d.displayList};
}

std::array<StringList*, 9> listsOf(TileDocument& d)
{
    const auto a = d.attributeLists();
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], &d.displayList};
}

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

} // namespace

TileChange TileChange::between(const TileDocument& before, const TileDocument& after)
{
    TileChange change;
    const auto from = listsOf(before);
    const auto to = listsOf(after);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::vector<std::string>& a = from[i]->items();
        const std::vector<std::string>& b = to[i]->items();
        const std::size_t shorter = std::min(a.size(), b.size());
        std::size_t front = 0;
        while (front < shorter && a[front] == b[front])
            ++front;
        std::size_t back = 0;
        while (back < shorter - front && a[a.size() - 1 - back] == b[b.size() - 1 - back])
            ++back;
        Run& run = change.runs_[i];
        run.first = static_cast<int>(front);
        run.before.assign(a.begin() + static_cast<std::ptrdiff_t>(front), a.end() - static_cast<std::ptrdiff_t>(back));
        run.after.assign(b.begin() + static_cast<std::ptrdiff_t>(front), b.end() - static_cast<std::ptrdiff_t>(back));
        run.before.shrink_to_fit();
        run.after.shrink_to_fit();
    }
    return change;
}

void TileChange::replace(StringList& list, int first, std::size_t removed, const std::vector<std::string>& inserted)
{
    std::vector<std::string>& items = list.items();
    const auto at = items.begin() + first;
    const std::size_t common = std::min(removed, inserted.size());
    std::copy(inserted.begin(), inserted.begin() + static_cast<std::ptrdiff_t>(common), at);
    if (removed > common)
        items.erase(at + static_cast<std::ptrdiff_t>(common), at + static_cast<std::ptrdiff_t>(removed));
    else
        items.insert(at + static_cast<std::ptrdiff_t>(common), inserted.begin() + static_cast<std::ptrdiff_t>(common),
                     inserted.end());
}

void TileChange::apply(TileDocument& document) const
{
    const auto lists = listsOf(document);
    for (std::size_t i = 0; i < lists.size(); ++i)
        replace(*lists[i], runs_[i].first, runs_[i].before.size(), runs_[i].after);
}

void TileChange::revert(TileDocument& document) const
{
    const auto lists = listsOf(document);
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
