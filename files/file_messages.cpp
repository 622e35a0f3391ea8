#include "files/file_messages.h"

namespace pelvoran {

std::string cannotCreateMessage(const std::string& utf8Path) { return "ファイル " + utf8Path + " を作成できません"; }

std::string cannotOpenMessage(const std::string& utf8Path) { return "ファイル " + utf8Path + " は開けません"; }

std::string streamWriteErrorMessage() { return "ストリームへの書き込みエラー"; }

} // namespace pelvoran
