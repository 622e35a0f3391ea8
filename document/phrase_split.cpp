/*
 * Cuts UTF-8 text into characters and converts each one that is not blank to CP932 on its own,
 * stopping at the first that fails; both public functions step by characterLength, so they pass
 * over blanks and malformed bytes in the same way.
 */
#include "document/phrase_split.h"

#include "document/cp932.h"
#include "document/utf8_decoder.h"

namespace pelvoran {
namespace {

// The bytes of the UTF-8 character that starts at `at`; an ill-formed sequence counts as its
// first byte alone, which then fails to convert.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const std::size_t length = decodeUtf8At(text, at).length;
    // At least 1, or the loops that advance by this length would never end on a malformed byte.
    return length == 0 ? 1 : length;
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
            // Tiles already made are dropped, so the caller gets a whole phrase or none of it.
            split.tileTexts.clear();
            split.unrepresentable = std::string(character);
            return split;
        }
        split.tileTexts.push_back(std::move(*tileText));
    }
    return split;
}

bool isBlankPhrase(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string_view character = utf8.substr(at, characterLength(utf8, at));
        at += character.size();
        if (!isBlank(character))
            return false;
    }
    return true;
}

} // namespace pelvoran
