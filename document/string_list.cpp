#include "document/string_list.h"

#include "document/messages.h"
#include "document/system_error.h"

namespace pelvoran {
namespace {

[[noreturn]] void throwListIndexError(int index) { throw SystemError(messages::listIndexOutOfRange(index)); }

} // namespace

const std::string& StringList::at(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    return items_[static_cast<size_t>(index)];
}

void StringList::insert(int index, std::string item)
{
    if (index < 0 || index > count())
        throwListIndexError(index);
    items_.insert(items_.begin() + index, std::move(item));
}

void StringList::remove(int index)
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    items_.erase(items_.begin() + index);
}

} // namespace pelvoran
