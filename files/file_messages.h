// The system's messages for files that cannot be created, opened or written. Paths are the
// bytes the caller gave, unchanged.
#pragma once

#include <string>

namespace pelvoran {

// "ファイル %s を作成できません".
std::string cannotCreateMessage(const std::string& path);
// "ファイル %s は開けません".
std::string cannotOpenMessage(const std::string& path);
// "ファイル %s は大きすぎて開けません": a file larger than any the program writes.
std::string tooLargeToOpenMessage(const std::string& path);
// "ストリームへの書き込みエラー".
std::string streamWriteErrorMessage();

} // namespace pelvoran
