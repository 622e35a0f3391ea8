/*
 * Builds the exporter's messages by putting values into patterns with filledIn, which replaces the
 * placeholders from left to right. Each list of values must therefore follow the order of its
 * pattern; since the values are all texts, a swapped pair still compiles and shows only in the
 * wording. Numbers become decimal text before the call. Nothing is printed here: the finished
 * string goes back to the caller.
 */
#include "document/exporter_messages.h"

#include "document/messages.h"

namespace pelvoran::messages {

namespace exporter {

std::string emptyOutput(std::string_view output) { return filledIn(kEmptyOutput, {output}); }
std::string looksUtf8(std::string_view input) { return filledIn(kLooksUtf8, {input}); }
std::string fontNotInstalled(std::string_view asked, std::string_view used)
{
    return filledIn(kFontNotInstalled, {asked, used});
}
std::string faceCacheFolderRefused(std::string_view folder) { return filledIn(kFaceCacheFolderRefused, {folder}); }
std::string unusableFolder(std::string_view folder, std::string_view reason)
{
    return filledIn(kUnusableFolder, {folder, reason});
}
std::string outputIsInput(std::string_view output, std::string_view option)
{
    // The option tells how the file is read, so the user sees which argument clashes with the
    // output.
    return filledIn(kOutputIsInput, {output, option});
}
std::string templateNotFound(std::string_view nameOrPath) { return filledIn(kTemplateNotFound, {nameOrPath}); }
std::string progress(std::int64_t done, std::int64_t all, std::string_view name)
{
    // Multiplying before dividing keeps the integer division from giving 0 until the end: 2 of 3
    // is 200 / 3 = 66, rounded down, so 100 appears only once done reaches all. A run of no files
    // counts as complete, which also avoids dividing by zero.
    const std::int64_t percent = all > 0 ? done * 100 / all : 100;
    // In "%d / %d (%d%) %s" the percent sign before the bracket is followed by neither s nor d, so
    // it is copied as it is; doubling it would show two. With 2, 3 and a.png the line reads "2 / 3
    // (66%) a.png".
    return filledIn(kProgress, {std::to_string(done), std::to_string(all), std::to_string(percent), name});
}

// The text holds "%s" twice, in the --batch usage line and in the --format entry. Any further
// percent sign followed by s or d would be taken for a placeholder too. Only the format names are
// filled in; the other option names, defaults and exit statuses are fixed text and have to change
// along with the behaviour they describe. Adjacent literals join into one string, so each line
// carries its own line break.
const char* const kHelp =
    "使い方: pelvoran-export [オプション] INPUT.pvd OUTPUT\n"
    "        pelvoran-export --format %s [オプション] --batch OUTDIR INPUT.pvd...\n"
    "        pelvoran-export --template TEMPLATE.pvd --text TEXT [オプション]\n"
    "                        [--save-project PROJECT.pvd] [OUTPUT]\n"
    "        pelvoran-export --template TEMPLATE.pvd --text-file LINES.txt [オプション]\n"
    "                        [--name-pattern PATTERN] [--first-line N]\n"
    "                        [--text-encoding utf-8|cp932] --batch OUTDIR\n"
    "        pelvoran-export --list-templates\n"
    "        pelvoran-export -h|--help | --version\n"
    "\n"
    "プロジェクト ファイル INPUT.pvd を開き、帯を描いて OUTPUT に書き出します。形式は\n"
    "--format の指定、なければ OUTPUT の拡張子 (.bmp, .png, .jpg か .jpeg, .svg、大文字でも\n"
    "小文字でも) で決まります。INPUT、TEMPLATE.pvd、LINES.txt は - なら標準入力から読み、\n"
    "パイプ、FIFO、/dev/fd/N も一度だけ読みます。OUTPUT が - なら画像を標準出力に書き、\n"
    "形式は --format で指定します。端末には書き出しません。\n"
    "\n"
    "オプション:\n"
    "  --format 形式            %s (jpg は jpeg と同じ、大文字でも小文字でも)\n"
    "  --antialias 方式         none (既定)、2x2、4x4 の超標本化\n"
    "  --font ファミリー        文字のフォント (既定は「ＭＳ ゴシック」)。ないときは警告し、\n"
    "                           代わりのフォントで描きます\n"
    "  --bold                   太字\n"
    "  --italic                 斜体\n"
    "  --underline              下線\n"
    "  --strikeout              取り消し線\n"
    "  --utf8                   プロジェクト ファイルを Shift-JIS (CP932) ではなく UTF-8 として\n"
    "                           読みます (UTF-8 らしいファイルはこれがないと警告します)\n"
    "  --batch OUTDIR           各 INPUT を既存のフォルダー OUTDIR に、元の名前と --format の\n"
    "                           名前の拡張子で書きます (a.pvd は OUTDIR/a.png)。失敗した入力は\n"
    "                           名前とともに報告し、ほかの入力は書きます\n"
    "  --template TEMPLATE.pvd  帯を TEXT から作ります: 空白を除く一文字が一枚、i 枚目は\n"
    "                           テンプレートの i mod 枚数 枚目の見た目、全体の設定と背景は\n"
    "                           テンプレートのもの。TEMPLATE.pvd はファイルか、その名前の\n"
    "                           ファイルがなければテンプレートの名前です\n"
    "  --text TEXT              一本の帯の文字列 (UTF-8)\n"
    "  --text-file LINES.txt    文字のある行ごとに一本の帯を OUTDIR/NAME.EXT に書きます (UTF-8、\n"
    "                           LF か CR LF。--format がなければ PNG)\n"
    "  --name-pattern PATTERN   NAME の作り方 (既定 {n}): {n} は行番号 (4 桁以上)、{text} は行の\n"
    "                           最初の 16 文字。ほかの {…} は使えません。'/'、制御文字、先頭の\n"
    "                           '.' は '_' になります\n"
    "  --first-line N           LINES.txt の最初の行を N 行目として数えます (既定 1)。分けて\n"
    "                           作るときに {n} と行番号が一度に作るときと同じになります\n"
    "  --text-encoding 名前     LINES.txt の文字コード: utf-8 (既定) か cp932 (Shift-JIS)\n"
    "  --save-project PROJECT.pvd  作った帯をプロジェクト ファイルにも保存します\n"
    "  --quiet                  端末に進み具合を表示しません (警告とエラーは表示します)\n"
    "  --list-templates         テンプレートの名前を一行に一つ表示して終わります。利用者の\n"
    "                           もの (~/.local/share/pelvoran/templates) が先、次に同梱のもの\n"
    "  --transparent            PNG を透明な背景で書きます: タイルのないところは透明、タイルの\n"
    "                           内側は不透明、アンチエイリアスの縁は描いた割合の不透明度。\n"
    "                           SVG はいつもどおり、BMP と JPEG は透明にできません\n"
    "  -h, --help               この説明を表示して終わります\n"
    "  --version                版を表示して終わります\n"
    "\n"
    "オプションは一つに決まる長さまで略せ (--vers)、値は次の引数にも = の後にも書けます\n"
    "(--format=png)。-- の後の引数はすべてファイル名です。\n"
    "\n"
    "ファイルへの書き出しは一時ファイルに書いてから置き換えるので、失敗しても元のファイルは\n"
    "そのままです。標準出力への書き出しはアトミックではありません: 書き込みが途中で失敗すると、\n"
    "受け取る側には画像の一部が届きます。\n"
    "\n"
    "例:\n"
    "  pelvoran-export --antialias 4x4 title.pvd title.png\n"
    "  pelvoran-export --format png - - < title.pvd > title.png\n"
    "  pelvoran-export --list-templates\n"
    "  pelvoran-export --template 縁取り --text \"第1話 はじまり\" out.png\n"
    "  pelvoran-export --template 角丸 --text \"第1話\" --save-project strip.pvd\n"
    "  pelvoran-export --template 二色交互 --text-file titles.txt --batch out/\n"
    "  pelvoran-export --template 丸文字 --text \"第1話\" --transparent title.png\n"
    "\n"
    "終了ステータス: 0 は OUTPUT を書いたとき、1 はエラー (OUTPUT は元のまま)、2 は使い方の\n"
    "誤り。--batch では、失敗した入力か行が一つでもあれば 1 です。\n";

// The same names go in twice because filledIn uses up one value per placeholder.
std::string help(std::string_view formatNames) { return filledIn(kHelp, {formatNames, formatNames}); }

} // namespace exporter

namespace usage {

std::string ambiguousOption(std::string_view argument, std::string_view candidates)
{
    // All candidates share one placeholder, so the caller joins them into one text.
    return filledIn(kAmbiguousOption, {argument, candidates});
}
// The value stays the text as given, since it may be no number at all.
std::string firstLineNotNumber(std::string_view value) { return filledIn(kFirstLineNotNumber, {value}); }

} // namespace usage

} // namespace pelvoran::messages
