// The system's messages for files that cannot be created, opened or written.
#pragma once

#include <string>

namespace pelvoran {

// "ファイル %s を作成できません", the path as the user gave it.
std::string cannotCreateMessage(const std::string& utf8Path);
// "ファイル %s は開けません".
std::string cannotOpenMessage(const std::string& utf8Path);
// "ストリームへの書き込みエラー".
std::string streamWriteErrorMessage();

} // namespace pelvoran
