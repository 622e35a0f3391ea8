/*
 * Keeps the entries as one byte buffer and the end offset of each, so an edit in the middle moves
 * bytes and then shifts the ends behind them. An edit checks its index and room first, then calls
 * changed, and only then touches the entries. changed gives the list a new version and notes the
 * lowest index touched in a small ring, which firstChangeSince walks backwards for a reader that
 * kept an older version. The ends are 32 bits wide, so checkRoom must pass before a larger total
 * is stored.
 */
#include "document/string_list.h"

#include "document/messages.h"
#include "document/system_error.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <limits>

namespace pelvoran {
namespace {

constexpr std::size_t kMostBytes = std::numeric_limits<std::uint32_t>::max();

void checkRoom(std::size_t held, std::size_t more)
{
    // Subtracted, not added, so that a huge `more` cannot wrap round; `held` is within the limit
    // in each call here.
    if (more > kMostBytes - held)
        throw SystemError(messages::kOutOfResources);
}

// A version never given before: each thread takes a block of them at a time, so that a list's
// change costs no shared counter.
std::uint64_t newVersion()
{
    constexpr std::uint64_t kBlock = std::uint64_t{1} << 16;
    static std::atomic<std::uint64_t> nextBlock{1};
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t limit = 0;
    if (next == limit) {
        // Blocks count from 1, so the first version given is 65536 and 0 stays free for the list
        // that was never changed. Relaxed order is enough: versions must differ, but their order
        // across threads means nothing.
        next = nextBlock.fetch_add(1, std::memory_order_relaxed) * kBlock;
        limit = next + kBlock;
    }
    return next++;
}

} // namespace

StringList::StringList(StringList&& other) noexcept
    : bytes_(std::move(other.bytes_)), ends_(std::move(other.ends_)), version_(other.version_),
      changes_(other.changes_), changeCount_(other.changeCount_), nextChange_(other.nextChange_)
{
    // A string that was moved from has no promised contents, and version 0 must go with an empty
    // list.
    other.bytes_.clear();
    other.ends_.clear();
    other.version_ = 0;
    other.changeCount_ = 0;
    other.nextChange_ = 0;
}

// Called before the entries change, so that a change that fails half way still counts.
void StringList::changed(int first)
{
    const std::uint64_t after = newVersion();
    // Each change's `before` is the `after` of the one made just before it; firstChangeSince
    // relies on this chain. When the ring is full, the oldest change is overwritten.
    changes_[nextChange_] = {version_, after, first};
    nextChange_ = (nextChange_ + 1) % kRememberedChanges;
    changeCount_ = std::min(changeCount_ + 1, kRememberedChanges);
    version_ = after;
}

// Goes from the newest change back until it reaches `version`, keeping the lowest index met. If a
// change at 3 led from version 10 to 11 and one at 5 from 11 to 12, asking for 12 gives INT_MAX,
// for 11 gives 5 and for 10 gives 3.
std::optional<int> StringList::firstChangeSince(std::uint64_t version) const
{
    int first = INT_MAX;
    std::uint64_t reached = version_;
    std::size_t at = nextChange_;
    for (std::size_t left = changeCount_;; --left) {
        if (reached == version)
            return first;
        if (left == 0)
            return std::nullopt;
        // One slot back; adding the size less one keeps the unsigned index from wrapping, so slot
        // 0 leads to 7.
        at = (at + kRememberedChanges - 1) % kRememberedChanges;
        const Change& change = changes_[at];
        if (change.after != reached)
            return std::nullopt;
        first = std::min(first, change.first);
        reached = change.before;
    }
}

StringList::StringList(std::initializer_list<std::string> items)
{
    for (const std::string& item : items)
        append(item);
}

StringList::StringList(const std::vector<std::string>& items)
{
    std::size_t bytes = 0;
    for (const std::string& item : items)
        bytes += item.size();
    reserve(items.size(), bytes);
    for (const std::string& item : items)
        append(item);
}

StringList& StringList::operator=(const StringList& other)
{
    // Copied before this list is touched: if memory runs out, the list is as it was.
    StringList copy(other);
    return *this = std::move(copy);
}

StringList& StringList::operator=(StringList&& other) noexcept
{
    // The swaps leave the old buffers in `taken`, which frees them on return. Moving a list to
    // itself also works, as its contents pass through `taken` and back.
    StringList taken(std::move(other));
    bytes_.swap(taken.bytes_);
    ends_.swap(taken.ends_);
    version_ = taken.version_;
    changes_ = taken.changes_;
    changeCount_ = taken.changeCount_;
    nextChange_ = taken.nextChange_;
    return *this;
}

void StringList::checkIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw SystemError(messages::listIndexOutOfRange(index));
}

std::string_view StringList::view(int index) const
{
    checkIndex(index, count());
    const auto i = static_cast<std::size_t>(index);
    const std::size_t start = startOf(i);
    return std::string_view(bytes_).substr(start, ends_[i] - start);
}

void StringList::append(std::string_view item)
{
    checkRoom(bytes_.size(), item.size());
    changed(count());
    bytes_.append(item);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void StringList::insert(int index, std::string_view item)
{
    // The limit is one more than the count, so that inserting at the end is allowed.
    checkIndex(index, count() + 1);
    checkRoom(bytes_.size(), item.size());
    changed(index);
    const auto i = static_cast<std::size_t>(index);
    bytes_.insert(startOf(i), item);
    // The entry starts with no length, and the loop then adds the item's size to it and to those
    // behind it: ends 2, 5 with 3 bytes inserted at index 1 become 2, 2, 5 and then 2, 5, 8.
    ends_.insert(ends_.begin() + index, static_cast<std::uint32_t>(startOf(i)));
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] += static_cast<std::uint32_t>(item.size());
}

void StringList::remove(int index)
{
    checkIndex(index, count());
    changed(index);
    const auto i = static_cast<std::size_t>(index);
    const std::size_t start = startOf(i);
    const auto length = static_cast<std::uint32_t>(ends_[i] - start);
    bytes_.erase(start, length);
    ends_.erase(ends_.begin() + index);
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] -= length;
}

void StringList::set(int index, std::string_view item)
{
    checkIndex(index, count());
    const auto i = static_cast<std::size_t>(index);
    const std::size_t start = startOf(i);
    const std::size_t length = ends_[i] - start;
    if (item.size() > length)
        checkRoom(bytes_.size(), item.size() - length);
    // `item` may be a view of this very list: copied before the bytes move.
    const std::string copy(item);
    changed(index);
    bytes_.replace(start, length, copy);
    for (std::size_t k = i; k < ends_.size(); ++k)
        ends_[k] = static_cast<std::uint32_t>(ends_[k] - length + copy.size());
}

void StringList::splice(int first, int removed, const std::vector<std::string>& inserted)
{
    checkIndex(first, count() + 1);
    if (removed < 0 || removed > count() - first)
        throw SystemError(messages::listIndexOutOfRange(first + removed));
    const auto from = static_cast<std::size_t>(first);
    const auto to = from + static_cast<std::size_t>(removed);
    const std::size_t start = startOf(from);
    const std::size_t length = startOf(to) - start;
    // The new run is built aside, so a failure in this loop leaves the entries and the version
    // alone. Its ends are already final positions in bytes_ and take no shift.
    std::string joined;
    std::vector<std::uint32_t> newEnds;
    newEnds.reserve(inserted.size());
    for (const std::string& item : inserted) {
        checkRoom(joined.size(), item.size());
        joined.append(item);
        newEnds.push_back(static_cast<std::uint32_t>(start + joined.size()));
    }
    if (joined.size() > length)
        checkRoom(bytes_.size(), joined.size() - length);
    // Reached even when nothing is removed or inserted, so an empty splice also makes a new
    // version and takes a slot in the ring.
    changed(first);
    bytes_.replace(start, length, joined);
    // Unsigned: the shift wraps to a subtraction when the new run is shorter.
    const auto shift = static_cast<std::uint32_t>(joined.size() - length);
    // Starts behind the removed run, whose ends are erased next. With ends 2, 5, 9, putting two
    // 1-byte texts in place of entry 1 shifts 9 to 8, and the ends become 2, 3, 4, 8.
    for (std::size_t k = to; k < ends_.size(); ++k)
        ends_[k] += shift;
    ends_.erase(ends_.begin() + first, ends_.begin() + first + removed);
    ends_.insert(ends_.begin() + first, newEnds.begin(), newEnds.end());
}

void StringList::clear()
{
    changed(0);
    bytes_.clear();
    ends_.clear();
}

void StringList::reserve(std::size_t items, std::size_t bytes)
{
    checkRoom(bytes_.size(), bytes);
    bytes_.reserve(bytes_.size() + bytes);
    ends_.reserve(ends_.size() + items);
}

const std::vector<std::string> StringList::items() const
{
    std::vector<std::string> items;
    items.reserve(ends_.size());
    for (int i = 0; i < count(); ++i)
        items.emplace_back(view(i));
    return items;
}

} // namespace pelvoran
