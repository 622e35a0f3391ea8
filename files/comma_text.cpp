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

// `pos` is at the opening quote; leaves it after the closing quote, or at the end.
std::string readQuotedItem(std::string_view line, std::size_t& pos)
{
    std::string item;
    std::size_t lastCharLength = 0;
    ++pos;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            if (pos + 1 < line.size() && line[pos + 1] == '"') {
                item += '"';
                lastCharLength = 1;
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        const std::size_t length = cp932CharLength(line, pos);
        item.append(line.substr(pos, length));
        lastCharLength = length;
        pos += length;
    }
    // No closing quote: the rest of the line without its last character.
    item.erase(item.size() - std::min(lastCharLength, item.size()));
    return item;
}

std::string readUnquotedItem(std::string_view line, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < line.size()) {
        const auto c = static_cast<unsigned char>(line[pos]);
        if (c <= 0x20 || c == ',')
            break;
        pos += cp932CharLength(line, pos);
    }
    return std::string(line.substr(start, pos - start));
}

} // namespace

std::string toCommaText(const std::vector<std::string>& items)
{
    if (items.size() == 1 && upToNul(items.front()).empty())
        return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        const std::string_view item = upToNul(items[i]);
        if (needsQuotes(item))
            appendQuoted(out, item);
        else
            out.append(item);
    }
    return out;
}

void fromCommaText(std::string_view line, std::vector<std::string>& list)
{
    list.clear();
    line = upToNul(line);
    std::size_t pos = 0;
    skipWhiteSpace(line, pos);
    while (pos < line.size()) {
        if (line[pos] == '"')
            list.push_back(readQuotedItem(line, pos));
        else
            list.push_back(readUnquotedItem(line, pos));
        skipWhiteSpace(line, pos);
        if (pos < line.size() && line[pos] == ',') {
            if (pos + 1 == line.size())
                list.emplace_back();
            ++pos;
            skipWhiteSpace(line, pos);
        }
    }
}

} // namespace pelvoran
