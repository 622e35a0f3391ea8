// pelvoran-export's part of the message catalogue: its help, its warnings, its progress line and
// the errors only a command line can make. Japanese like every other message; patterns as in
// messages.h (%s a text, %d a decimal number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelvoran::messages {

namespace exporter {

// Before every error and warning on standard error.
inline constexpr const char* kPrefix = "pelvoran-export: ";
// The second line of every usage error.
inline constexpr const char* kSeeHelp = "詳しくは pelvoran-export --help を見てください";

// Warnings: the export goes on.
inline constexpr const char* kEmptyOutput = "警告: 画像に画素がないため、%s は 0 バイトのファイルになります";
std::string emptyOutput(std::string_view output);
inline constexpr const char* kLooksUtf8 =
    "警告: %s は UTF-8 で書かれているようですが、Shift-JIS (CP932) として読みます (UTF-8 として読むには --utf8)";
std::string looksUtf8(std::string_view input);
inline constexpr const char* kFontNotInstalled = "警告: フォント %s が見つからないため、%s で描きます";
std::string fontNotInstalled(std::string_view asked, std::string_view used);
// The face cache folder is there but not the user's alone: fontconfig is asked instead.
inline constexpr const char* kFaceCacheFolderRefused =
    "警告: フォント キャッシュのフォルダー %s は使いません (ほかのユーザーのもの、ほかのユーザーも書き込めるもの、"
    "またはほかのユーザーが置いたリンクです)";
std::string faceCacheFolderRefused(std::string_view folder);

// Errors of the run (exit status 1).
inline constexpr const char* kImageToTerminal =
    "画像は端末には書き出しません。標準出力をファイルかパイプにつないでください";
inline constexpr const char* kUnusableFolder = "出力フォルダー %s を使えません: %s";
std::string unusableFolder(std::string_view folder, std::string_view reason);
inline constexpr const char* kOutputIsInput = "%s は %s で読むファイルなので書き込みません";
std::string outputIsInput(std::string_view output, std::string_view option);

// A --template value that is neither a file nor a template's name.
inline constexpr const char* kTemplateNotFound = "テンプレート %s が見つかりません (--list-templates で一覧を表示します)";
std::string templateNotFound(std::string_view nameOrPath);

// The line a batch updates on a terminal: done, all, percent, the last file's name.
inline constexpr const char* kProgress = "%d / %d (%d%) %s";
std::string progress(std::int64_t done, std::int64_t all, std::string_view name);

// --help; %s is the formats' names, "bmp|png|jpeg|svg".
extern const char* const kHelp;
std::string help(std::string_view formatNames);

} // namespace exporter

namespace usage {

inline constexpr const char* kAmbiguousOption = "オプション '%s' はあいまいです (%s のどれか)";
std::string ambiguousOption(std::string_view argument, std::string_view candidates);
inline constexpr const char* kStandardInputTwice = "標準入力 (-) を読めるのは一度だけです";
inline constexpr const char* kStandardInputInBatch = "--batch の入力ファイルに - (標準入力) は使えません";
inline constexpr const char* kStandardOutputNeedsFormat = "出力 - (標準出力) の形式は --format で指定してください";
inline constexpr const char* kNamePatternNeedsTemplate = "--name-pattern には --template と --text-file が必要です";
inline constexpr const char* kSaveProjectNeedsTemplate = "--save-project には --template と --text が必要です";
inline constexpr const char* kFirstLineNeedsTextFile = "--first-line は --text-file と一緒にだけ使えます";
inline constexpr const char* kFirstLineNotNumber = "--first-line の '%s' は 1 から 999999999 までの整数ではありません";
std::string firstLineNotNumber(std::string_view value);

} // namespace usage

} // namespace pelvoran::messages
