/*
 * Turns a list of strings into one comma-separated line and parses such a line back. Both
 * toCommaText overloads hand joinItems a callable that gives the item at an index, so one routine
 * serves both list types. Both fromCommaText overloads run forEachItem, which picks the quoted or
 * unquoted reader by an item's first byte. The readers share a position that each leaves just past
 * what it consumed.
 */
#include "files/comma_text.h"

#include "files/cp932_scan.h"

#include <algorithm>

namespace pelvoran {
namespace {

std::string_view upToNul(std::string_view text)
{
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool isSpecial(unsigned char c) { return (c >= 0x01 && c <= 0x20) || c == '"' || c == ','; }
bool isWhiteSpace(unsigned char c) { return c >= 0x01 && c <= 0x20; }

bool needsQuotes(std::string_view item)
{
    for (std::size_t i = 0; i < item.size(); i += cp932CharLength(item, i))
        if (isSpecial(static_cast<unsigned char>(item[i])))
            return true;
    return false;
}

// Doubling byte by byte cannot split a two-byte character, since CP932 trail bytes start at 0x40,
// above the quote's 0x22.
void appendQuoted(std::string& out, std::string_view item)
{
    out += '"';
    for (const char c : item) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

void skipWhiteSpace(std::string_view line, std::size_t& pos)
{
    while (pos < line.size() && isWhiteSpace(static_cast<unsigned char>(line[pos])))
        ++pos;
}

// `pos` is at the opening quote; leaves it after the closing quote, or at the end. The item
// goes into `item`, whose memory is kept from one item to the next.
void readQuotedItem(std::string_view line, std::size_t& pos, std::string& item)
{
    item.clear();
    // Bytes of the character appended last, so that an unclosed item loses a whole character and
    // not half a pair: "ab without its closing quote gives a, and a lone quote gives an empty
    // item.
    std::size_t lastCharLength = 0;
    ++pos;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            // A doubled quote stands for one quote inside the item: "a""b" gives a"b.
            if (pos + 1 < line.size() && line[pos + 1] == '"') {
                item += '"';
                lastCharLength = 1;
                pos += 2;
                continue;
            }
            ++pos;
            return;
        }
        const std::size_t length = cp932CharLength(line, pos);
        item.append(line.substr(pos, length));
        lastCharLength = length;
        pos += length;
    }
    // No closing quote: the rest of the line without its last character.
    item.erase(item.size() - std::min(lastCharLength, item.size()));
}

std::string_view readUnquotedItem(std::string_view line, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < line.size()) {
        const auto c = static_cast<unsigned char>(line[pos]);
        if (c <= 0x20 || c == ',')
            break;
        pos += cp932CharLength(line, pos);
    }
    return line.substr(start, pos - start);
}

// Calls `take` with each item of the line in turn, as a view that holds until the next call.
template <typename Take>
void forEachItem(std::string_view line, Take take)
{
    line = upToNul(line);
    std::string quoted;
    std::size_t pos = 0;
    skipWhiteSpace(line, pos);
    while (pos < line.size()) {
        if (line[pos] == '"') {
            readQuotedItem(line, pos, quoted);
            take(std::string_view(quoted));
        } else {
            take(readUnquotedItem(line, pos));
        }
        skipWhiteSpace(line, pos);
        // The comma is optional: blanks alone also separate items, so a b gives two, and so does
        // "a"b.
        if (pos < line.size() && line[pos] == ',') {
            // A comma that ends the line has an empty item after it, which the loop would miss: a,
            // gives a and an empty item.
            if (pos + 1 == line.size())
                take(std::string_view());
            ++pos;
            skipWhiteSpace(line, pos);
        }
    }
}

template <typename Items>
std::string joinItems(const Items& items, std::size_t count)
{
    // An empty line parses to no items, so a single empty item needs the quotes to survive the way
    // back. Two empty items need none: they give a lone comma, which reads as two.
    if (count == 1 && upToNul(items(0)).empty())
        return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        const std::string_view item = upToNul(items(i));
        if (needsQuotes(item))
            appendQuoted(out, item);
        else
            out.append(item);
    }
    return out;
}

} // namespace

std::string toCommaText(const std::vector<std::string>& items)
{
    return joinItems([&items](std::size_t i) { return std::string_view(items[i]); }, items.size());
}

std::string toCommaText(const StringList& items)
{
    return joinItems([&items](std::size_t i) { return items.view(static_cast<int>(i)); }, static_cast<std::size_t>(items.count()));
}

void fromCommaText(std::string_view line, std::vector<std::string>& list)
{
    // The list is emptied before the line is read, so line must not view one of the list's own
    // strings.
    list.clear();
    forEachItem(line, [&list](std::string_view item) { list.emplace_back(item); });
}

void fromCommaText(std::string_view line, StringList& list)
{
    list.clear();
    // Counted first, so that the list takes exactly the memory its items need.
    std::size_t items = 0;
    std::size_t bytes = 0;
    forEachItem(line, [&](std::string_view item) {
        ++items;
        bytes += item.size();
    });
    list.reserve(items, bytes);
    // Parsing depends on the line alone, so this second pass yields exactly the items counted
    // above.
    forEachItem(line, [&list](std::string_view item) { list.append(item); });
}

} // namespace pelvoran
