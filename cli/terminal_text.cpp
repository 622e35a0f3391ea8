/*
 * Walks UTF-8 text by character, copying printable ones whole and writing control characters and
 * undecodable bytes as \xNN. Newlines are escaped too, so callers add their own afterwards.
 */
#include "cli/terminal_text.h"

#include "document/utf8_decoder.h"

namespace pelvoran {
namespace {

// C0 controls, DEL and the C1 controls.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void appendEscaped(std::string& out, unsigned char byte)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

} // namespace

std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = decodeUtf8At(text, at);
        const std::size_t length = character.length;
        // Length 0 means no character decodes here; one byte is escaped and decoding resumes at
        // the next.
        if (length == 0) {
            appendEscaped(out, static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        // Each byte is escaped separately: U+009B becomes \xc2\x9b.
        if (isControl(character.value)) {
            for (const char byte : sequence)
                appendEscaped(out, static_cast<unsigned char>(byte));
        } else {
            out += sequence;
        }
        at += length;
    }
    return out;
}

} // namespace pelvoran
