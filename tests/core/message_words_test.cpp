// The messages' words, written out: a message reworded by mistake fails here even where the
// behaviour tests compare against the constant that holds it.
#include "document/messages.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace pelvoran;

// Each constant is compared with a literal typed out a second time here, so a deliberate rewording
// has to be made in both places. The comparison is on the raw templates, before any value is
// filled in: a %s turned into %d, two placeholders swapped or a full-width mark replaced by a
// half-width one fails just as a changed word does.
TEST(MessageWords, EveryMessageHasItsWords)
{
    // The array takes its length from its rows, so a new message needs a row and no count to
    // adjust. The loop below sees only what is listed here; a constant without a row goes
    // unchecked by this test. Order does not matter, since each row pairs a constant with its own
    // text.
    const std::pair<std::string_view, std::string_view> words[] = {
        {messages::kNotAnInteger, "'%s' は整数ではありません"},
        {messages::kListIndexOutOfRange, "リストのインデックスが範囲を超えています (%d)"},
        {messages::kCannotCreateFile, "ファイル %s を作成できません"},
        {messages::kCannotOpenFile, "ファイル %s は開けません"},
        {messages::kFileTooLargeToOpen, "ファイル %s は大きすぎて開けません"},
        {messages::kStreamWriteError, "ストリームへの書き込みエラー"},
        {messages::kOutOfResources, "システム リソースが足りません"},
        {messages::kJpegError, "JPEG エラー #%d"},
        {messages::kJpegStreamOutOfMemory, "メモリストリームの拡大中にメモリが足りなくなりました"},
        {messages::kImageTooLargeToDraw, "画像が大きすぎて描画できません (%d x %d)"},
        {messages::kOutOfImageMemory, "画像のためのメモリが足りません (%d x %d)"},
        {messages::kFontSizeNotDrawable, "文字の大きさ %d ピクセルは描画できません"},
        {messages::kTextTooWideToDraw, "文字列の幅が大きすぎて描画できません"},
        {messages::kUnexpectedError, "予期しないエラーが発生しました"},
        {messages::kInvalidProjectFile, "ファイルが正しくありません。"},
        {messages::kDiscardUnsavedData, "未保存のデータがあります。消去されますがよろしいでしょうか？"},
        {messages::kQuitWithUnsavedData, "未保存のデータがあります。本当に終了しますか？"},
        {messages::kTileTextHasLineBreak, "改行を含む文字は使えません。"},
        {messages::kTileTextNotCp932, "文字「%s」は Shift-JIS (CP932) で表せないため使えません。"},
        {messages::kSettingsBoxHasLineBreak, "%sの値に改行があります"},
        {messages::kSettingsBoxNotCp932, "%sの「%s」には Shift-JIS (CP932) で表せない文字があります"},
        {messages::kFontNameNotCp932, "フォント名 %s は Shift-JIS (CP932) で表せないため使えません"},
        {messages::kRecentFileMissing, "ファイル %s が見つかりません。最近使ったファイルの一覧から外します。"},
        {messages::kOneDroppedFileAtATime, "開けるファイルは一度に一つです。"},
        {messages::kDroppedFileNotProject, "%s は Pelvoranデータ (*.pvd) のファイルではないため開けません。"},
        {messages::kUtf8ReadingQuestion,
         "このファイルは UTF-8 としても読めます。Shift-JIS (CP932) として読みますか？（いいえ: UTF-8 として読みます）\n\n"
         "Shift-JIS (CP932) として: %s\nUTF-8 として: %s"},
        {messages::kNotCp932InUtf8File, "ファイル %s は UTF-8 として読めないか、Shift-JIS (CP932) で表せない文字を含んでいます"},
        {messages::kDropWithoutFile, "ドロップされたものにはファイルがありません。"},
        {messages::kExportWithoutPixels, "画像に画素がないため、0 バイトのファイルになります。書き込みますか？"},
        {messages::kCharacterNotCp932, "文字「%s」は Shift-JIS (CP932) で表せません"},
        {messages::kTemplateHasNoTiles, "テンプレート %s には文字がありません"},
        {messages::kTextHasNoTiles, "文字列に文字がありません"},
        {messages::kTextFileLine, "%s の %d 行目: %s"},
        {messages::kSameNameAsLine, "%d 行目と同じ名前 %s になるため書きません"},
        {messages::kSameFileAsLine, "%s は %d 行目の %s と同じファイルになるため書きません"},
        {messages::kProjectSameFileAsImage, "--save-project の %s は画像 %s と同じファイルになるため書きません"},
        {messages::kNulInLine, "行に NUL (0x00) のバイトがあります"},
        {messages::kTextFileNotUtf8, "ファイル %s は UTF-8 ではありません (Shift-JIS (CP932) のファイルは --text-encoding cp932 で読めます)"},
        {messages::kTextFileNotCp932, "ファイル %s は Shift-JIS (CP932) として読めません"},
        {messages::kTextNotUtf8, "--text の文字列は UTF-8 ではありません"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every differing row, and
    // the two printed strings show which message it was.
    for (const auto& [message, expected] : words)
        EXPECT_EQ(message, expected);
}

// Here the results of the filling functions are checked, with %s replaced by the argument.
TEST(MessageWords, FilledMessagesPutTheValuesInPlace)
{
    // The space in the path shows that the name goes in as given, neither quoted nor cut at the
    // blank.
    EXPECT_EQ(messages::cannotCreateFile("/tmp/a b.png"), "ファイル /tmp/a b.png を作成できません");
    EXPECT_EQ(messages::cannotOpenFile("x.txt"), "ファイル x.txt は開けません");
}
