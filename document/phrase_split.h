// A phrase cut into tile texts: one tile per character, as the text box and the exporter's text
// give it (UTF-8), each tile's text in CP932.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

struct PhraseSplit {
    // One CP932 character each (one byte, or a lead and a trail byte), in the phrase's order.
    std::vector<std::string> tileTexts;
    // The first character that CP932 cannot hold (UTF-8; a byte that starts no well-formed
    // UTF-8 sequence, alone), when there is one: then tileTexts is empty.
    std::optional<std::string> unrepresentable;
};

// Blanks make no tile: the space, the ideographic space U+3000, tab, CR and LF. Everything else
// is one tile per Unicode character, a half-width kana or a half-width voicing mark included.
PhraseSplit splitPhrase(std::string_view utf8);
// True when `utf8` holds blanks only (or nothing): it makes no tile, and no error either.
bool isBlankPhrase(std::string_view utf8);

} // namespace pelvoran
