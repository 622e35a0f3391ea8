// An ordered list of CP932 texts whose reads past the end are the system's error.
#pragma once

#include <string>
#include <vector>

namespace pelvoran {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> items) : items_(items) {}
    explicit StringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Entry `index`, or SystemError messages::listIndexOutOfRange(index), the list index error.
    const std::string& at(int index) const;

    void append(std::string item) { items_.push_back(std::move(item)); }
    // Inserts before `index`; 0 <= index <= count(), else the list index error.
    void insert(int index, std::string item);
    // Removes entry `index`; else the list index error.
    void remove(int index);
    void clear() { items_.clear(); }

    const std::vector<std::string>& items() const { return items_; }
    std::vector<std::string>& items() { return items_; }

    bool operator==(const StringList&) const = default;

private:
    std::vector<std::string> items_;
};

} // namespace pelvoran
