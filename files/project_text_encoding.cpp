#include "files/project_text_encoding.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "document/utf8_decoder.h"
#include "files/line_file.h"
#include "files/project_file.h"

#include <algorithm>

namespace pelvoran {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool isNonAsciiUtf8(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })
           && isWellFormedUtf8(bytes);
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
