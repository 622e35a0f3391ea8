// The exporter's escaping of message text for a terminal, byte by byte.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace std::string_literals;

namespace {

TEST(TerminalText, EscapesEveryByteThatIsNotPrintableUtf8)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        // Printable text passes as it is, a backslash included.
        {"", ""},
        {"plain ASCII ~ text", "plain ASCII ~ text"},
        {"ファイル 山.pvd を作成できません", "ファイル 山.pvd を作成できません"},
        {"C:\\x1b\\dir", "C:\\x1b\\dir"},
        {"\xc2\xa0\xc3\xbf", "\xc2\xa0\xc3\xbf"},     // U+00A0 and U+00FF, just past the C1 block
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},             // U+FFFD
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},     // U+1F600, four bytes
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},     // U+10FFFF, the last code point
        {"\xed\x9f\xbf", "\xed\x9f\xbf"},             // U+D7FF, just below the surrogates
        // C0 controls, DEL: the terminal's commands start with these.
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"\x01\x1f\x20\x7e\x7f", "\\x01\\x1f ~\\x7f"},
        // C1 controls as UTF-8: CSI (U+009B) works like ESC [ on many terminals.
        {"\xc2\x80", "\\xc2\\x80"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"\xc2\x9f", "\\xc2\\x9f"},
        // Bytes outside well-formed UTF-8, one escape each.
        {"\x9b" "2J", "\\x9b2J"},                     // a bare C1 byte
        {"\x8e\x52.pvd", "\\x8eR.pvd"},               // CP932 山
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\x9b", "\\xc0\\x9b"},                   // overlong CSI
        {"\xc1\xbf", "\\xc1\\xbf"},                   // overlong DEL
        {"\xe0\x80\x9b", "\\xe0\\x80\\x9b"},          // overlong, three bytes
        {"\xf0\x80\x80\x9b", "\\xf0\\x80\\x80\\x9b"}, // overlong, four bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        {"\xe3\x81", "\\xe3\\x81"},                   // cut off at the end
        {"\xe3\x81" "A\xe3\x81\x82", "\\xe3\\x81A\xe3\x81\x82"}, // cut off, then text
        {"\xf0\x9f\x98", "\\xf0\\x9f\\x98"},
        {"\xe3\x1b", "\\xe3\\x1b"},                   // a control inside a broken sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelvoran::terminalText(c.text), c.shown) << testing::PrintToString(c.text);
}

// A byte on its own is shown as it is only when it is printable ASCII.
TEST(TerminalText, ALoneByteIsShownOnlyWhenPrintableAscii)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string shown = pelvoran::terminalText(std::string(1, static_cast<char>(byte)));
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        EXPECT_EQ(shown, byte >= 0x20 && byte < 0x7F ? std::string(1, static_cast<char>(byte)) : std::string(escaped));
    }
}

} // namespace
