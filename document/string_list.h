// An ordered list of CP932 texts whose reads past the end are the system's error. The texts are
// kept back to back in one buffer with the end of each, so that an entry costs its bytes and
// four more: a project file of a hundred million empty items is held in proportion to its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> items);
    explicit StringList(const std::vector<std::string>& items);
    StringList(const StringList&) = default;
    StringList(StringList&&) noexcept = default;
    // Both assignments hand the old memory back: a string's move from a short one would keep
    // its whole old buffer, and an emptied document must not go on holding its texts.
    StringList& operator=(const StringList& other);
    StringList& operator=(StringList&& other) noexcept;
    ~StringList() = default;

    int count() const { return static_cast<int>(ends_.size()); }
    bool empty() const { return ends_.empty(); }

    // Entry `index`, or SystemError messages::listIndexOutOfRange(index), the list index error.
    std::string at(int index) const { return std::string(view(index)); }
    // The same, as a view that holds until the list changes.
    std::string_view view(int index) const;

    // Throws SystemError messages::kOutOfResources when the list would hold 4 GiB of text.
    void append(std::string_view item);
    // Inserts before `index`; 0 <= index <= count(), else the list index error.
    void insert(int index, std::string_view item);
    // Removes entry `index`; else the list index error.
    void remove(int index);
    // Replaces entry `index`; else the list index error.
    void set(int index, std::string_view item);
    // Replaces the `removed` entries from `first` on with `inserted`, moving the bytes after
    // them once; 0 <= first <= first + removed <= count(), else the list index error.
    void splice(int first, int removed, const std::vector<std::string>& inserted);
    void clear();
    // Room for `items` more entries of `bytes` more bytes in all, so that appending them
    // allocates no more than they need.
    void reserve(std::size_t items, std::size_t bytes);

    // A copy of the entries.
    // const: an entry of the copy cannot be set by mistake in place of set().
    const std::vector<std::string> items() const;

    bool operator==(const StringList&) const = default;

private:
    std::size_t startOf(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    void checkIndex(int index, int limit) const;

    std::string bytes_;               // every entry's bytes, in order
    std::vector<std::uint32_t> ends_; // where each entry ends in bytes_
};

} // namespace pelvoran
