// Messages for a terminal: names and file contents inside a message may hold bytes that a
// terminal takes for commands (ESC sequences, C1 controls) or cannot show (broken UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace pelvoran {

// `text` with every byte that is not part of printable UTF-8 written as \xNN (lower-case hex):
// C0 controls (newline and tab too), DEL, the C1 controls U+0080 to U+009F (each of their two
// bytes), and every byte outside a well-formed UTF-8 sequence (overlong forms, surrogates,
// code points above U+10FFFF, cut-off sequences). Everything else, a backslash included,
// passes unchanged.
std::string terminalText(std::string_view text);

} // namespace pelvoran
