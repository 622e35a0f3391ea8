#include "files/project_text_encoding.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/line_file.h"
#include "files/project_file.h"

namespace pelvoran {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool isNonAsciiUtf8(std::string_view bytes)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int trail = 0;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= trail; ++k) {
            if (i + k >= bytes.size())
                return false;
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if ((trail == 2 && code < 0x800) || (trail == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        beyondAscii = true;
        i += trail + 1;
    }
    return beyondAscii;
}

bool projectFileLooksUtf8(const std::string& path)
{
    try {
        std::string text;
        for (const std::string& line : loadLinesFromFile(path, kProjectLineCount))
            text += line + '\n';
        // A byte-order mark before ASCII text is no text beyond ASCII: the file fails the header
        // check as it always has.
        std::string_view judged = text;
        if (judged.starts_with(kUtf8ByteOrderMark))
            judged.remove_prefix(kUtf8ByteOrderMark.size());
        return isNonAsciiUtf8(judged);
    } catch (const SystemError&) {
        return false;
    }
}

std::vector<std::string> cp932LinesOfUtf8(std::vector<std::string> lines, const std::string& path)
{
    if (!lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark))
        lines.front().erase(0, kUtf8ByteOrderMark.size());
    for (std::string& line : lines) {
        std::optional<std::string> converted = utf8ToCp932(line);
        if (!converted)
            throw SystemError(messages::notCp932InUtf8File(path));
        line = std::move(*converted);
    }
    return lines;
}

} // namespace pelvoran
