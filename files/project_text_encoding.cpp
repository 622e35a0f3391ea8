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
constexpr std::size_t kShownCharacters = 40;

bool hasNonAscii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The project file's lines as they would be judged, a leading byte-order mark dropped; nothing
// when the file cannot be read (opening it reports that).
std::optional<std::vector<std::string>> judgedLines(const std::string& path)
{
    try {
        std::vector<std::string> lines = loadLinesFromFile(path, kProjectLineCount);
        if (!lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark))
            lines.front().erase(0, kUtf8ByteOrderMark.size());
        return lines;
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

// The first `count` characters of well-formed UTF-8.
std::string firstCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < utf8.size(); ++n)
        at += std::max<std::size_t>(1, decodeUtf8At(utf8, at).length);
    return std::string(utf8.substr(0, at));
}

} // namespace

bool isNonAsciiUtf8(std::string_view bytes) { return hasNonAscii(bytes) && isWellFormedUtf8(bytes); }

bool projectFileLooksUtf8(const std::string& path)
{
    const std::optional<std::vector<std::string>> lines = judgedLines(path);
    if (!lines)
        return false;
    std::string text;
    for (const std::string& line : *lines)
        text += line + '\n';
    // A byte-order mark before ASCII text is no text beyond ASCII: the file fails the header
    // check as it always has.
    return isNonAsciiUtf8(text);
}

std::optional<std::string> utf8ReadingQuestion(const std::string& path)
{
    if (!projectFileLooksUtf8(path))
        return std::nullopt;
    const std::optional<std::vector<std::string>> lines = judgedLines(path);
    if (!lines)
        return std::nullopt;
    const auto shown = std::find_if(lines->begin(), lines->end(), [](const std::string& line) { return hasNonAscii(line); });
    if (shown == lines->end())
        return std::nullopt;
    return messages::utf8ReadingQuestion(firstCharacters(cp932ToUtf8(*shown), kShownCharacters),
                                         firstCharacters(*shown, kShownCharacters));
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
