// An ordered list of CP932 texts whose reads past the end are the system's error. The texts are
// kept back to back in one buffer with the end of each, so that an entry costs its bytes and
// four more: a project file of a hundred million empty items is held in proportion to its size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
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
    // The list moved from is left empty.
    StringList(StringList&& other) noexcept;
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

    // The entries alone are compared.
    bool operator==(const StringList& other) const { return ends_ == other.ends_ && bytes_ == other.bytes_; }

    // Every change gives the list a new version, never given before in this process; a copy
    // shares its original's version while they hold the same entries. A reader that keeps
    // what it read (the renderer) asks what changed since, instead of comparing every entry.
    std::uint64_t version() const { return version_; }
    // The lowest index whose entry may differ from the one the list held at `version`
    // (INT_MAX: none differs), or nothing when that is not known: the list never had that
    // version, or it has changed too many times since.
    std::optional<int> firstChangeSince(std::uint64_t version) const;

private:
    // One change: the version it left, the one it made, and the lowest index it touched
    // (entries in front of it stayed where and as they were).
    struct Change {
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        int first = 0;
    };
    static constexpr std::size_t kRememberedChanges = 8;
    void changed(int first);

    std::size_t startOf(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    void checkIndex(int index, int limit) const;

    std::string bytes_;               // every entry's bytes, in order
    std::vector<std::uint32_t> ends_; // where each entry ends in bytes_
    std::uint64_t version_ = 0;       // 0: empty and never changed
    std::array<Change, kRememberedChanges> changes_{}; // the last changes, a ring
    std::size_t changeCount_ = 0;     // how many of them hold a change (at most the ring's size)
    std::size_t nextChange_ = 0;      // where the next one goes
};

} // namespace pelvoran
