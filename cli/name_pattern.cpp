/*
 * Turns a pattern and a text line into a file name. checkNamePattern refuses unknown fields;
 * nameOfLine does not check again and would copy such a field as it stands. It fills in the fields
 * and passes the result through safeFileName, so characters from the line are made safe as well.
 */
#include "cli/name_pattern.h"

#include "cli/export_options.h"
#include "document/messages.h"
#include "document/utf8_decoder.h"

#include <cstdio>

namespace pelvoran {
namespace {

constexpr std::string_view kLineField = "{n}";
constexpr std::string_view kTextField = "{text}";

// The first `count` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t taken = 0; at < text.size() && taken < count; ++taken)
        decodeNext(text, at);
    return text.substr(0, at);
}

std::string lineNumberText(int lineNumber)
{
    char digits[16];
    // 7 gives "0007"; 12345 keeps all five digits.
    std::snprintf(digits, sizeof digits, "%04d", lineNumber);
    return digits;
}

} // namespace

void checkNamePattern(std::string_view pattern)
{
    for (std::size_t at = pattern.find('{'); at != std::string_view::npos; at = pattern.find('{', at + 1)) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with(kLineField) || rest.starts_with(kTextField))
            continue;
        // "{foo}-x" is reported as "{foo}"; without a closing brace the rest of the pattern is
        // shown.
        const std::size_t close = rest.find('}');
        throw UsageError(messages::usage::unknownNameField(rest.substr(0, close == std::string_view::npos ? rest.size() : close + 1)));
    }
}

std::string nameOfLine(std::string_view pattern, int lineNumber, std::string_view utf8Line)
{
    std::string name;
    // Inserted text is not scanned again, so a line that holds "{n}" keeps it literally.
    for (std::size_t at = 0; at < pattern.size();) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with(kLineField)) {
            name += lineNumberText(lineNumber);
            at += kLineField.size();
        } else if (rest.starts_with(kTextField)) {
            name += firstCharacters(utf8Line, kNameTextCharacters);
            at += kTextField.size();
        } else {
            name += pattern[at++];
        }
    }
    return safeFileName(name);
}

std::string safeFileName(std::string_view utf8Name)
{
    std::string name;
    for (std::size_t at = 0; at < utf8Name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8Name[at]);
        // C1 controls take two bytes in UTF-8, C2 80 to C2 9F. The pair becomes one '_', while C2
        // A0 is kept.
        const bool c1 = byte == 0xC2 && at + 1 < utf8Name.size() && static_cast<unsigned char>(utf8Name[at + 1]) >= 0x80
                        && static_cast<unsigned char>(utf8Name[at + 1]) <= 0x9F;
        if (c1) {
            name += '_';
            ++at;
        } else if (byte < 0x20 || byte == 0x7F || byte == '/') {
            name += '_';
        } else {
            name += static_cast<char>(byte);
        }
    }
    // Replacing the first dot is enough: ".." becomes "_.".
    if (name.empty())
        name.push_back('_');
    else if (name[0] == '.')
        name[0] = '_';
    return name;
}

} // namespace pelvoran
