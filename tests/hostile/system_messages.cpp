#include "system_messages.h"

#include <regex>

namespace pelvoran::hostile {

bool isOneSystemMessage(const std::string& stderrText)
{
    // Each as the error report shows it: "." added when the last character is above ".".
    static const std::regex kMessages[] = {
        std::regex("ファイル .+ を作成できません\\."),
        std::regex("ファイル .+ は開けません\\."),
        std::regex("ファイル .+ は大きすぎて開けません\\."),
        std::regex("ストリームへの書き込みエラー\\."),
        std::regex("リストのインデックスが範囲を超えています \\(-?[0-9]+\\)"),
        std::regex("'[^\\n]*' は整数ではありません\\."),
        std::regex("JPEG エラー #[0-9]+\\."),
        std::regex("ファイルが正しくありません。"),
        std::regex("画像が大きすぎて描画できません \\([0-9]+ x [0-9]+\\)"),
        std::regex("画像のためのメモリが足りません \\([0-9]+ x [0-9]+\\)"),
        std::regex("文字の大きさ [0-9]+ ピクセルは描画できません\\."),
        std::regex("文字列の幅が大きすぎて描画できません\\."),
        std::regex("システム リソースが足りません\\."),
        std::regex("メモリストリームの拡大中にメモリが足りなくなりました\\."),
    };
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
