// Conversion between the CP932 bytes that documents hold and Unicode (UTF-8), in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

// Every byte sequence converts: a byte that CP932 does not map becomes U+FFFD.
std::string cp932ToUtf8(std::string_view cp932);

// Gives nothing when the text holds a character that CP932 cannot represent,
// or when the text is not valid UTF-8.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// CP932 text from a literal written in the source as UTF-8; the literal must be representable.
std::string cp932(std::string_view utf8Literal);

} // namespace pelvoran
