/*
 * Turns message patterns into finished texts, with filled doing all the replacing. Small helpers
 * prepare the values: filledPath makes a path showable, filledNumber and filledSize write numbers
 * in decimal. The public functions pair one pattern with its values in the pattern's order, and
 * filledIn opens the same replacing to catalogues in other files. The texts are returned, not
 * shown or thrown here.
 */
#include "document/messages.h"

#include <initializer_list>

namespace pelvoran::messages {
namespace {

// The pattern with each %s or %d replaced by the next value, in order. A value is put in as it
// is: a "%s" inside it stays text.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    // The views may point into temporaries of the caller, which live until its full expression
    // ends; the result is a string of its own, so it does not depend on them afterwards.
    const std::string_view* value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Both placeholders work alike, as the values are already text. A "%" at the very end or
        // before another character is copied, and so is a placeholder left over when the values
        // run out; surplus values are ignored. So "%d%" with "66" gives "66%".
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')
            && value != values.end()) {
            text += *value++;
            // Together with the loop's own step this passes both characters of the placeholder.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// The path as it goes into a message: the message is a C string to the error report, so a NUL
// is shown as a backslash and a 0 instead of ending the message.
std::string shownPath(std::string_view path)
{
    // The three bytes a, NUL, b come out as four characters, a\0b. A path that really holds a
    // backslash and a 0 looks the same, so the result is for showing and not for opening files.
    std::string text;
    for (const char c : path) {
        if (c == '\0')
            text += "\\0";
        else
            text += c;
    }
    return text;
}

std::string filledPath(std::string_view pattern, std::string_view path) { return filled(pattern, {shownPath(path)}); }

std::string filledNumber(std::string_view pattern, std::int64_t n) { return filled(pattern, {std::to_string(n)}); }

std::string filledSize(std::string_view pattern, std::int64_t width, std::int64_t height)
{
    return filled(pattern, {std::to_string(width), std::to_string(height)});
}

} // namespace

// filled is local to this file, so this is the way in for other catalogues. Values are put in
// unchanged: a path is not passed through shownPath here.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    return filled(pattern, values);
}

std::string notAnInteger(std::string_view utf8Text) { return filled(kNotAnInteger, {utf8Text}); }
std::string listIndexOutOfRange(std::int64_t index) { return filledNumber(kListIndexOutOfRange, index); }
std::string cannotCreateFile(std::string_view path) { return filledPath(kCannotCreateFile, path); }
std::string cannotOpenFile(std::string_view path) { return filledPath(kCannotOpenFile, path); }
std::string fileTooLargeToOpen(std::string_view path) { return filledPath(kFileTooLargeToOpen, path); }
std::string jpegError(std::int64_t code) { return filledNumber(kJpegError, code); }
std::string imageTooLargeToDraw(std::int64_t width, std::int64_t height) { return filledSize(kImageTooLargeToDraw, width, height); }
std::string outOfImageMemory(std::int64_t width, std::int64_t height) { return filledSize(kOutOfImageMemory, width, height); }
std::string fontSizeNotDrawable(std::int64_t pixels) { return filledNumber(kFontSizeNotDrawable, pixels); }

std::string tileTextNotCp932(std::string_view utf8Text) { return filled(kTileTextNotCp932, {utf8Text}); }
std::string settingsBoxHasLineBreak(std::string_view boxName) { return filled(kSettingsBoxHasLineBreak, {boxName}); }
std::string settingsBoxNotCp932(std::string_view boxName, std::string_view utf8Text)
{
    return filled(kSettingsBoxNotCp932, {boxName, utf8Text});
}
std::string fontNameNotCp932(std::string_view utf8Family) { return filled(kFontNameNotCp932, {utf8Family}); }

std::string recentFileMissing(std::string_view path) { return filled(kRecentFileMissing, {path}); }
std::string droppedFileNotProject(std::string_view name) { return filled(kDroppedFileNotProject, {name}); }
std::string utf8ReadingQuestion(std::string_view cp932Reading, std::string_view utf8Reading)
{
    return filled(kUtf8ReadingQuestion, {cp932Reading, utf8Reading});
}
std::string notCp932InUtf8File(std::string_view path) { return filledPath(kNotCp932InUtf8File, path); }

std::string characterNotCp932(std::string_view utf8Character) { return filled(kCharacterNotCp932, {utf8Character}); }
std::string templateHasNoTiles(std::string_view path) { return filledPath(kTemplateHasNoTiles, path); }
std::string noTransparencyInFormat(std::string_view formatName) { return filled(kNoTransparencyInFormat, {formatName}); }
std::string textFileLine(std::string_view path, std::int64_t line, std::string_view what)
{
    // Only the path goes through shownPath; what may itself be a finished message, as a "%s"
    // inside it is not filled again.
    return filled(kTextFileLine, {shownPath(path), std::to_string(line), what});
}
std::string sameNameAsLine(std::int64_t firstLine, std::string_view output)
{
    return filled(kSameNameAsLine, {std::to_string(firstLine), shownPath(output)});
}
std::string sameFileAsLine(std::string_view output, std::int64_t firstLine, std::string_view firstOutput)
{
    // The line number stands between the two outputs here, while in sameNameAsLine it comes first.
    return filled(kSameFileAsLine, {shownPath(output), std::to_string(firstLine), shownPath(firstOutput)});
}
std::string projectSameFileAsImage(std::string_view project, std::string_view image)
{
    return filled(kProjectSameFileAsImage, {shownPath(project), shownPath(image)});
}
std::string textFileNotUtf8(std::string_view path) { return filledPath(kTextFileNotUtf8, path); }
std::string textFileNotCp932(std::string_view path) { return filledPath(kTextFileNotCp932, path); }

namespace usage {

std::string needsValue(std::string_view option) { return filled(kNeedsValue, {option}); }
std::string takesNoValue(std::string_view option) { return filled(kTakesNoValue, {option}); }
std::string unknownFormat(std::string_view name, std::string_view names) { return filled(kUnknownFormat, {name, names}); }
std::string unknownAntialiasMode(std::string_view name, std::string_view names)
{
    return filled(kUnknownAntialiasMode, {name, names});
}
// Inside usage this hides the function of the same name in messages, so an unqualified call here
// finds this one.
std::string fontNameNotCp932(std::string_view name) { return filled(kFontNameNotCp932, {name}); }
std::string unknownOption(std::string_view argument) { return filled(kUnknownOption, {argument}); }
std::string unknownOutputFormat(std::string_view path, std::string_view extensions)
{
    return filled(kUnknownOutputFormat, {path, extensions});
}
std::string sameBatchOutput(std::string_view firstInput, std::string_view secondInput, std::string_view output)
{
    // Both inputs come before the output they share.
    return filled(kSameBatchOutput, {firstInput, secondInput, output});
}

std::string unknownNameField(std::string_view field) { return filled(kUnknownNameField, {field}); }
std::string unknownTextEncoding(std::string_view name) { return filled(kUnknownTextEncoding, {name}); }

} // namespace usage

} // namespace pelvoran::messages
