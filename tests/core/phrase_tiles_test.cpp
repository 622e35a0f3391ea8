// A phrase becomes tiles: the cut into one CP932 character per tile, a strip built from a
// template whose tile looks repeat over the text, and a style pasted onto several tiles.
#include "expect_system_error.h"
#include "tile_builder.h"

#include "commands/phrase_commands.h"
#include "commands/strip_from_template.h"
#include "document/cp932.h"
#include "document/phrase_split.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

std::vector<std::string> cp932Each(const std::vector<const char*>& utf8)
{
    std::vector<std::string> texts;
    for (const char* t : utf8)
        texts.push_back(cp932(t));
    return texts;
}

} // namespace

TEST(PhraseSplit, OneTilePerCharacterAndNoneForBlanks)
{
    struct Case {
        const char* phrase;
        std::vector<const char*> tiles;
    };
    const Case cases[] = {
        {"", {}},
        {" \t\u3000 \r\n", {}},
        // Kanji and kana are two bytes each, half-width kana and its voicing mark one each.
        {"第1話 はじまり", {"第", "1", "話", "は", "じ", "ま", "り"}},
        {"ｶﾞｲﾄﾞ ABC", {"ｶ", "ﾞ", "ｲ", "ﾄ", "ﾞ", "A", "B", "C"}},
        {"  前後　全角 ", {"前", "後", "全", "角"}},
        // A second byte that is an ASCII code ("表" is 95 5C) stays with its lead byte.
        {"表示!", {"表", "示", "!"}},
    };
    for (const Case& c : cases) {
        const PhraseSplit split = splitPhrase(c.phrase);
        EXPECT_EQ(split.unrepresentable, std::nullopt) << c.phrase;
        EXPECT_EQ(split.tileTexts, cp932Each(c.tiles)) << c.phrase;
    }
    EXPECT_EQ(splitPhrase("表").tileTexts, std::vector<std::string>{"\x95\x5c"});
    EXPECT_EQ(splitPhrase("ｱ").tileTexts, std::vector<std::string>{"\xb1"});
}

TEST(PhraseSplit, TheFirstCharacterCp932CannotHoldIsNamedAndNoTileIsMade)
{
    struct Case {
        const char* phrase;
        const char* refused;
    };
    const Case cases[] = {
        {"山😀川", "😀"},
        {"a\xff" "b", "\xff"},      // a byte that starts no UTF-8 character
        {"ab\xe5\xb1", "\xe5"},     // a character cut off by the end
        {"Ω한글", "한"},            // Greek is in CP932, Hangul is not
    };
    for (const Case& c : cases) {
        const PhraseSplit split = splitPhrase(c.phrase);
        EXPECT_EQ(split.unrepresentable, std::optional<std::string>(c.refused)) << c.phrase;
        EXPECT_TRUE(split.tileTexts.empty()) << c.phrase;
    }
}

TEST(StripFromTemplate, TileLooksRepeatOverALongerTextAndTheFirstOnesServeAShorterOne)
{
    StripTemplate strip;
    strip.document = documentOf({
        {.text = "A", .height = "30", .invert = "0", .textColor = "1", .fillColor = "2", .frameColor = "3", .shape = "0", .vAlign = "1"},
        {.text = "B", .height = "24", .invert = "-1", .textColor = "4", .fillColor = "5", .frameColor = "6", .shape = "1", .vAlign = "2"},
        // Entries are taken as stored, not normalised.
        {.text = "C", .height = " 40", .invert = "7", .textColor = "$FF", .fillColor = "8", .frameColor = "9", .shape = "3", .vAlign = "x"},
    });
    strip.settings = {.marginText = "2", .frameWidthText = "1", .cornerPercentText = "50", .scalePercentText = "150", .backgroundColor = 255};

    struct Case {
        std::vector<std::string> texts;
        std::vector<int> lookOf; // the template tile each built tile takes its look from
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e", "f", "g"}, {0, 1, 2, 0, 1, 2, 0}},
        {{"x", "y"}, {0, 1}},
        {{cp932("山")}, {0}},
    };
    for (const Case& c : cases) {
        Workspace ws;
        ws.settings.marginText = "99";
        buildStripFromTemplate(ws, strip, c.texts);
        ASSERT_EQ(ws.document.tileCount(), static_cast<int>(c.texts.size()));
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            std::vector<std::string> expected = entriesOf(strip.document, c.lookOf[i]);
            expected.front() = c.texts[i];
            expected.back() = c.texts[i];
            EXPECT_EQ(entriesOf(ws.document, static_cast<int>(i)), expected) << i;
        }
        EXPECT_EQ(ws.settings, strip.settings);
        EXPECT_TRUE(ws.modified);
    }

    Workspace ws;
    expectSystemError([&] { buildStripFromTemplate(ws, strip, {}); }, "文字列に文字がありません");
    // A template whose list is shorter than its tiles: the list index error, as its render gives.
    strip.document.vAlignList.remove(2);
    expectSystemError([&] { buildStripFromTemplate(ws, strip, {"a", "b", "c"}); },
                      "リストのインデックスが範囲を超えています (2)");
}

TEST(PasteStyle, EverySelectedTileTakesTheStyleAndKeepsItsText)
{
    Workspace ws;
    addTiles(ws.document, {{.text = "A"}, {.text = "B", .height = "24"}, {.text = "C", .invert = "-1"}});
    CurrentStyle style;
    style.text = "ignored";
    style.height = " 44";
    style.invert = true;
    style.textColor = 255;
    style.fillColor = 65280;
    style.frameColor = 1;
    style.shape = 3;
    style.vAlign = 2;
    NoPreview preview;
    pasteStyleOnTiles(ws, {0, 2}, style, preview);
    EXPECT_EQ(entriesOf(ws.document, 0), (std::vector<std::string>{"A", "44", "-1", "255", "65280", "1", "3", "2", cp932("■A (44)")}));
    EXPECT_EQ(entriesOf(ws.document, 1)[1], "24");
    EXPECT_EQ(entriesOf(ws.document, 2), (std::vector<std::string>{"C", "44", "-1", "255", "65280", "1", "3", "2", cp932("■C (44)")}));
    EXPECT_TRUE(ws.modified);

    // A row that is no tile changes none, also not the rows before it.
    const TileDocument before = ws.document;
    ws.modified = false;
    style.height = "10";
    expectSystemError([&] { pasteStyleOnTiles(ws, {1, 3}, style, preview); }, "リストのインデックスが範囲を超えています (3)");
    EXPECT_EQ(ws.document, before);
    EXPECT_FALSE(ws.modified);
}
