#include "system_messages.h"

#include "document/error_report.h"
#include "document/messages.h"

#include <regex>
#include <string_view>
#include <vector>

namespace pelvoran::hostile {
namespace {

// A message pattern of the catalogue as a regular expression: its text literally, %s any text on
// one line, %d a decimal number.
std::regex patternRegex(std::string_view pattern)
{
    std::string expression;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
            expression += pattern[i + 1] == 's' ? "[^\\n]*" : "-?[0-9]+";
            ++i;
        } else {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
                expression += '\\';
            expression += c;
        }
    }
    return std::regex(expression);
}

// What the exporter may print for a bad input: the errors of the core as the error report shows
// them (the full stop rule applied to the pattern, which never ends in a placeholder), and the
// notice for a file that is no project.
std::vector<std::regex> allowedMessages()
{
    using namespace messages;
    std::vector<std::regex> allowed;
    for (const char* error : {kCannotCreateFile, kCannotOpenFile, kFileTooLargeToOpen, kStreamWriteError,
                              kListIndexOutOfRange, kNotAnInteger, kJpegError, kImageTooLargeToDraw,
                              kOutOfImageMemory, kFontSizeNotDrawable, kTextTooWideToDraw, kOutOfResources,
                              kJpegStreamOutOfMemory})
        allowed.push_back(patternRegex(errorReportText(error)));
    allowed.push_back(patternRegex(kInvalidProjectFile));
    return allowed;
}

} // namespace

bool isOneSystemMessage(const std::string& stderrText)
{
    static const std::vector<std::regex> kMessages = allowedMessages();
    if (stderrText.empty() || stderrText.back() != '\n')
        return false;
    const std::string message = stderrText.substr(0, stderrText.size() - 1);
    if (message.find('\n') != std::string::npos)
        return false;
    for (const std::regex& m : kMessages)
        if (std::regex_match(message, m))
            return true;
    return false;
}

} // namespace pelvoran::hostile
