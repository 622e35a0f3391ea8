#include "files/file_messages.h"

#include <string_view>

namespace pelvoran {
namespace {

// The path as it goes into a message: the message is a C string to the error report, so a NUL,
// which no file name holds, is shown as a backslash and a 0 instead of ending the message.
std::string shown(std::string_view path)
{
    std::string text;
    for (const char c : path) {
        if (c == '\0')
            text += "\\0";
        else
            text += c;
    }
    return text;
}

} // namespace

std::string cannotCreateMessage(const std::string& path) { return "ファイル " + shown(path) + " を作成できません"; }

std::string cannotOpenMessage(const std::string& path) { return "ファイル " + shown(path) + " は開けません"; }

std::string tooLargeToOpenMessage(const std::string& path) { return "ファイル " + shown(path) + " は大きすぎて開けません"; }

std::string streamWriteErrorMessage() { return "ストリームへの書き込みエラー"; }

} // namespace pelvoran
