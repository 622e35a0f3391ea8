#include "document/phrase_split.h"

#include "document/cp932.h"

namespace pelvoran {
namespace {

// The bytes of the UTF-8 character that starts at `at`, by its lead byte; a byte that leads no
// sequence, or a sequence cut off by the end, counts as one byte (which then fails to convert).
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0)
        length = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    if (length > text.size() - at)
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

bool isBlank(std::string_view character)
{
    return character == " " || character == "\t" || character == "\r" || character == "\n"
           || character == "\u3000";
}

} // namespace

PhraseSplit splitPhrase(std::string_view utf8)
{
    PhraseSplit split;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view character = utf8.substr(at, characterLength(utf8, at));
        at += character.size();
        if (isBlank(character))
            continue;
        std::optional<std::string> tileText = utf8ToCp932(character);
        if (!tileText) {
            split.tileTexts.clear();
            split.unrepresentable = std::string(character);
            return split;
        }
        split.tileTexts.push_back(std::move(*tileText));
    }
    return split;
}

} // namespace pelvoran
