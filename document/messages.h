// Every message the user sees, defined once: the errors that end a command, the questions and
// notices of the window, and pelvoran-export's usage errors. Each is a pattern in UTF-8, byte for
// byte the system's text, in which %s stands for a text and %d for a decimal number; the
// functions fill them in. The error report adds its full stop to an error (errorReportText), so
// no error pattern ends in one. Captions and menu texts are not messages: they stay with the
// window's controls.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelvoran::messages {

// `pattern` with each %s or %d replaced by the next value, in order; for the catalogue's parts.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// The errors that end a command, in both front ends. A path goes in as the bytes the caller
// gave, except that a NUL, which no file name holds, shows as "\0" so that it cannot end the
// message early.
inline constexpr const char* kNotAnInteger = "'%s' は整数ではありません";
std::string notAnInteger(std::string_view utf8Text);
inline constexpr const char* kListIndexOutOfRange = "リストのインデックスが範囲を超えています (%d)";
std::string listIndexOutOfRange(std::int64_t index);
inline constexpr const char* kCannotCreateFile = "ファイル %s を作成できません";
std::string cannotCreateFile(std::string_view path);
inline constexpr const char* kCannotOpenFile = "ファイル %s は開けません";
std::string cannotOpenFile(std::string_view path);
// A file larger than any the program writes.
inline constexpr const char* kFileTooLargeToOpen = "ファイル %s は大きすぎて開けません";
std::string fileTooLargeToOpen(std::string_view path);
inline constexpr const char* kStreamWriteError = "ストリームへの書き込みエラー";
// Memory ran out.
inline constexpr const char* kOutOfResources = "システム リソースが足りません";
inline constexpr const char* kJpegError = "JPEG エラー #%d";
std::string jpegError(std::int64_t code);
inline constexpr const char* kJpegStreamOutOfMemory = "メモリストリームの拡大中にメモリが足りなくなりました";
inline constexpr const char* kImageTooLargeToDraw = "画像が大きすぎて描画できません (%d x %d)";
std::string imageTooLargeToDraw(std::int64_t width, std::int64_t height);
inline constexpr const char* kOutOfImageMemory = "画像のためのメモリが足りません (%d x %d)";
std::string outOfImageMemory(std::int64_t width, std::int64_t height);
inline constexpr const char* kFontSizeNotDrawable = "文字の大きさ %d ピクセルは描画できません";
std::string fontSizeNotDrawable(std::int64_t pixels);
inline constexpr const char* kTextTooWideToDraw = "文字列の幅が大きすぎて描画できません";
// Anything thrown that is no exception the program knows.
inline constexpr const char* kUnexpectedError = "予期しないエラーが発生しました";

// The notice of Open, in both front ends, for a file whose first lines are no project's.
inline constexpr const char* kInvalidProjectFile = "ファイルが正しくありません。";

// The window's questions, asked before unsaved changes are lost.
inline constexpr const char* kDiscardUnsavedData = "未保存のデータがあります。消去されますがよろしいでしょうか？";
inline constexpr const char* kQuitWithUnsavedData = "未保存のデータがあります。本当に終了しますか？";

// The window's notices and errors for texts that CP932 or a line cannot hold.
inline constexpr const char* kTileTextHasLineBreak = "改行を含む文字は使えません。";
inline constexpr const char* kTileTextNotCp932 = "文字「%s」は Shift-JIS (CP932) で表せないため使えません。";
std::string tileTextNotCp932(std::string_view utf8Text);
inline constexpr const char* kSettingsBoxHasLineBreak = "%sの値に改行があります";
std::string settingsBoxHasLineBreak(std::string_view boxName);
inline constexpr const char* kSettingsBoxNotCp932 = "%sの「%s」には Shift-JIS (CP932) で表せない文字があります";
std::string settingsBoxNotCp932(std::string_view boxName, std::string_view utf8Text);
inline constexpr const char* kFontNameNotCp932 = "フォント名 %s は Shift-JIS (CP932) で表せないため使えません";
std::string fontNameNotCp932(std::string_view utf8Family);

// The window's notices for recent files and dropped files.
inline constexpr const char* kRecentFileMissing = "ファイル %s が見つかりません。最近使ったファイルの一覧から外します。";
std::string recentFileMissing(std::string_view path);
inline constexpr const char* kOneDroppedFileAtATime = "開けるファイルは一度に一つです。";
inline constexpr const char* kDroppedFileNotProject = "%s は Pelvoranデータ (*.pvd) のファイルではないため開けません。";
std::string droppedFileNotProject(std::string_view name);
// A project file written as UTF-8: the question of the window, the error when it is not readable so.
// Its yes, the default answer, keeps the file's own encoding; below it the first text beyond
// ASCII read both ways.
inline constexpr const char* kUtf8ReadingQuestion =
    "このファイルは UTF-8 としても読めます。Shift-JIS (CP932) として読みますか？（いいえ: UTF-8 として読みます）\n\n"
    "Shift-JIS (CP932) として: %s\nUTF-8 として: %s";
std::string utf8ReadingQuestion(std::string_view cp932Reading, std::string_view utf8Reading);
inline constexpr const char* kNotCp932InUtf8File =
    "ファイル %s は UTF-8 として読めないか、Shift-JIS (CP932) で表せない文字を含んでいます";
std::string notCp932InUtf8File(std::string_view path);
inline constexpr const char* kDropWithoutFile = "ドロップされたものにはファイルがありません。";

// The question before an image export that writes a file of 0 bytes.
inline constexpr const char* kExportWithoutPixels =
    "画像に画素がないため、0 バイトのファイルになります。書き込みますか？";

// At start, when a window that is no longer running left unsaved edits.
inline constexpr const char* kRecoverQuestion = "前回終了時に保存されていなかった編集を復元しますか？";

// pelvoran-export's strips built from a template and a text: the errors of one strip, and the
// report of a text file's line (the file, the line number from 1 and what went wrong).
inline constexpr const char* kCharacterNotCp932 = "文字「%s」は Shift-JIS (CP932) で表せません";
std::string characterNotCp932(std::string_view utf8Character);
inline constexpr const char* kTemplateHasNoTiles = "テンプレート %s には文字がありません";
std::string templateHasNoTiles(std::string_view path);
inline constexpr const char* kTextHasNoTiles = "文字列に文字がありません";
inline constexpr const char* kTextFileLine = "%s の %d 行目: %s";
std::string textFileLine(std::string_view path, std::int64_t line, std::string_view what);
inline constexpr const char* kSameNameAsLine = "%d 行目と同じ名前 %s になるため書きません";
std::string sameNameAsLine(std::int64_t firstLine, std::string_view output);
// Two names that lead to one file (through a link): the second is not written.
inline constexpr const char* kSameFileAsLine = "%s は %d 行目の %s と同じファイルになるため書きません";
std::string sameFileAsLine(std::string_view output, std::int64_t firstLine, std::string_view firstOutput);
inline constexpr const char* kProjectSameFileAsImage = "--save-project の %s は画像 %s と同じファイルになるため書きません";
std::string projectSameFileAsImage(std::string_view project, std::string_view image);
// A title holds no NUL byte; the line is reported and the others go on.
inline constexpr const char* kNulInLine = "行に NUL (0x00) のバイトがあります";
// The text's encoding is said, never guessed: one report for the whole file or text.
inline constexpr const char* kTextFileNotUtf8 =
    "ファイル %s は UTF-8 ではありません (Shift-JIS (CP932) のファイルは --text-encoding cp932 で読めます)";
std::string textFileNotUtf8(std::string_view path);
inline constexpr const char* kTextFileNotCp932 = "ファイル %s は Shift-JIS (CP932) として読めません";
std::string textFileNotCp932(std::string_view path);
inline constexpr const char* kTextNotUtf8 = "--text の文字列は UTF-8 ではありません";

// The transparent background: an image type that cannot hold it (%s its name, "BMP" or "JPEG").
inline constexpr const char* kNoTransparencyInFormat = "%s は背景を透明にできません (透明にできるのは PNG です)";
std::string noTransparencyInFormat(std::string_view formatName);
// The window's notice when no template folder holds a template.
inline constexpr const char* kNoTemplates = "テンプレートがありません。";

// pelvoran-export's usage errors, printed after "pelvoran-export: ", in Japanese like every other
// message.
namespace usage {

inline constexpr const char* kNeedsValue = "オプション %s には値が必要です";
std::string needsValue(std::string_view option);
inline constexpr const char* kTakesNoValue = "オプション %s は値を取りません";
std::string takesNoValue(std::string_view option);
// `names`: the choices, "bmp, png, jpeg, svg" and "none, 2x2, 4x4", from their tables.
inline constexpr const char* kUnknownFormat = "形式 '%s' は使えません (%s のいずれか)";
std::string unknownFormat(std::string_view name, std::string_view names);
inline constexpr const char* kUnknownAntialiasMode = "アンチエイリアス '%s' は使えません (%s のいずれか)";
std::string unknownAntialiasMode(std::string_view name, std::string_view names);
inline constexpr const char* kFontNameNotCp932 = "フォント名 '%s' は Shift-JIS (CP932) で表せないため使えません";
std::string fontNameNotCp932(std::string_view name);
inline constexpr const char* kUnknownOption = "オプション '%s' はありません";
std::string unknownOption(std::string_view argument);
inline constexpr const char* kBatchNeedsFormat = "--batch には --format が必要です";
inline constexpr const char* kBatchNeedsInput = "--batch には入力ファイル (INPUT) が一つ以上必要です";
inline constexpr const char* kInputAndOutputNeeded = "入力ファイル (INPUT) と出力ファイル (OUTPUT) が必要です";
inline constexpr const char* kTooManyArguments = "引数が多すぎます";
// `extensions`: ".bmp, .png, .jpg, .jpeg, .svg", from the format table.
inline constexpr const char* kUnknownOutputFormat =
    "'%s' の形式がわかりません: --format で指定するか、名前を %s のいずれかで終えてください";
std::string unknownOutputFormat(std::string_view path, std::string_view extensions);
inline constexpr const char* kSameBatchOutput = "'%s' と '%s' はどちらも '%s' に書き込まれます";
std::string sameBatchOutput(std::string_view firstInput, std::string_view secondInput, std::string_view output);

// The command line of the strips built from a template and a text (in Japanese, as the
// program's other messages).
inline constexpr const char* kTextNeedsTemplate = "--text と --text-file には --template が必要です";
inline constexpr const char* kTemplateNeedsText = "--template には --text か --text-file が必要です";
inline constexpr const char* kTextAndTextFile = "--text と --text-file は一緒に使えません";
inline constexpr const char* kTextFileNeedsBatch = "--text-file には --batch が必要です";
inline constexpr const char* kBatchWithText = "--batch は --text と一緒に使えません (行ごとの画像は --text-file で作ります)";
inline constexpr const char* kBatchOfTextTakesNoInput = "--text-file の --batch には入力ファイル (INPUT) を付けません";
inline constexpr const char* kTextNeedsOutput = "出力ファイル (OUTPUT) か --save-project が必要です";
inline constexpr const char* kNamePatternNeedsTextFile = "--name-pattern は --text-file と一緒にだけ使えます";
inline constexpr const char* kSaveProjectNotInBatch = "--save-project は --batch と一緒に使えません";
inline constexpr const char* kUnknownNameField = "--name-pattern の %s は使えません ({n} と {text} が使えます)";
std::string unknownNameField(std::string_view field);
inline constexpr const char* kUnknownTextEncoding = "--text-encoding の '%s' は使えません (utf-8, cp932 のいずれか)";
std::string unknownTextEncoding(std::string_view name);
inline constexpr const char* kTextEncodingNeedsTextFile = "--text-encoding は --text-file と一緒にだけ使えます";

} // namespace usage

} // namespace pelvoran::messages
