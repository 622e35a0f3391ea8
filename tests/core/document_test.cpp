/*
 * Pins down the rules for how tiles are stored as text: conversion between CP932 and UTF-8, shape
 * and position entries, the editor's current style, and edits to a document. A style turns into
 * stored values and a display row, the document appends or inserts these across parallel lists,
 * and CurrentStyle::ofTile reads them back. Most cases feed in entries that are empty, not numbers
 * or out of range, because each kind of entry has its own fallback or error. The last test
 * compares two documents and checks which rows a view has to treat as changed.
 */
#include "cp932_differences.h"
#include "expect_system_error.h"
#include "tile_builder.h"

#include "document/cp932.h"
#include "document/current_style.h"
#include "document/system_error.h"
#include "document/tile_change.h"
#include "document/tile_document.h"
#include "document/tile_shape.h"
#include "document/utf8_decoder.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using pelvoran::test::entriesOf;
using pelvoran::test::expectSystemError;

TEST(Cp932, ConvertsBothWaysAndRefusesWhatItCannotHold)
{
    EXPECT_EQ(cp932("山"), "\x8e\x52");
    // Full-width letters and katakana take two bytes each, while the ASCII space stays the single
    // byte 0x20.
    EXPECT_EQ(cp932("ＭＳ ゴシック"), "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
    EXPECT_EQ(cp932ToUtf8("\x95\x5c"), "表"); // second byte 0x5C
    // A character without a CP932 code makes the whole conversion return nullopt instead of a
    // substitute, so callers must test the result before using it.
    EXPECT_EQ(utf8ToCp932("😀"), std::nullopt);
    // 0xFF cannot occur in UTF-8. The convertible "a" before it does not rescue the text.
    EXPECT_EQ(utf8ToCp932("a\xff"), std::nullopt);
    // A lone lead byte and an unmapped byte each become one replacement character.
    EXPECT_EQ(cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    // The x must survive as the last byte: an unmapped byte does not swallow the one after it.
    EXPECT_EQ(cp932ToUtf8(std::string("\xA0x", 2)).back(), 'x');
}

TEST(Cp932, MicrosoftMappingsAndExtensionsBothWays)
{
    for (const test::Cp932Character& c : test::kCp932Differences) {
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        // Back to the same character (an NEC-selected IBM extension comes back as the IBM code).
        const std::optional<std::string> back = utf8ToCp932(c.utf8);
        // An assertion that stops the test, since the next line dereferences the optional.
        ASSERT_TRUE(back) << c.utf8;
        EXPECT_EQ(cp932ToUtf8(*back), c.utf8);
    }
}

TEST(TileShape, StoredEntriesAndWhatTheyDraw)
{
    struct Case {
        const char* entry;
        std::int32_t index;
        TileShape shape;
    };
    // The index and the shape drawn are separate results: "7" and "-1" keep their numbers but draw
    // a rectangle, while "x" and the empty entry already become index 0. "$2" is read as
    // hexadecimal.
    for (const Case c : {Case{"0", 0, TileShape::Rectangle}, {"1", 1, TileShape::RoundedRectangle},
                         {"2", 2, TileShape::Circle}, {"3", 3, TileShape::Ellipse}, {"7", 7, TileShape::Rectangle},
                         {"-1", -1, TileShape::Rectangle}, {"x", 0, TileShape::Rectangle}, {"", 0, TileShape::Rectangle},
                         {"$2", 2, TileShape::Circle}}) {
        EXPECT_EQ(shapeIndexOf(c.entry), c.index) << c.entry;
        EXPECT_EQ(tileShapeOf(shapeIndexOf(c.entry)), c.shape) << c.entry;
    }
    // The shape box's items stand in the order of the stored indexes.
    for (std::size_t i = 0; i < std::size(kShapeItems); ++i)
        EXPECT_EQ(kShapeItems[i].shape, tileShapeOf(static_cast<std::int32_t>(i)));
    EXPECT_STREQ(kShapeItems[1].caption, "角丸四角");
}

TEST(TilePosition, StoredEntriesAndWhereTheyPlace)
{
    struct Case {
        const char* entry;
        std::int32_t index;
        TilePosition position;
    };
    // Unreadable entries become index 3 here, not 0 as for shapes. "0" and "4" keep their index
    // and are still placed at the bottom; a leading blank, as in " 2", is accepted.
    for (const Case c : {Case{"1", 1, TilePosition::Top}, {"2", 2, TilePosition::Centre}, {"3", 3, TilePosition::Bottom},
                         {"0", 0, TilePosition::Bottom}, {"4", 4, TilePosition::Bottom}, {"x", 3, TilePosition::Bottom},
                         {"", 3, TilePosition::Bottom}, {" 2", 2, TilePosition::Centre}}) {
        EXPECT_EQ(positionIndexOf(c.entry), c.index) << c.entry;
        EXPECT_EQ(tilePositionOf(positionIndexOf(c.entry)), c.position) << c.entry;
    }
}

TEST(Utf8Decoder, WellFormedSequencesAndEveryKindOfIllFormedOne)
{
    struct Case {
        const char* bytes;
        char32_t value;
        std::size_t length; // 0: ill-formed
    };
    // The ill-formed cases are, in order, a lone continuation byte, two overlong forms (E0 9F BF
    // would be U+07FF, which fits in two bytes), a surrogate, a value just past U+10FFFF, a
    // five-byte lead, a truncated sequence and one whose second byte is not a continuation.
    for (const Case c : {Case{"A", U'A', 1}, {"\xC3\xA9", 0xE9, 2}, {"\xE3\x81\x82", 0x3042, 3},
                         {"\xEF\xBF\xBD", 0xFFFD, 3}, {"\xF0\x9F\x98\x80", 0x1F600, 4},
                         {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4}, {"\x80", 0, 0}, {"\xC0\x80", 0, 0},
                         {"\xE0\x9F\xBF", 0, 0}, {"\xED\xA0\x80", 0, 0}, {"\xF4\x90\x80\x80", 0, 0},
                         {"\xF8\x88\x80\x80\x80", 0, 0}, {"\xE3\x81", 0, 0}, {"\xE3\x41\x82", 0, 0}}) {
        const Utf8Character got = decodeUtf8At(c.bytes, 0);
        EXPECT_EQ(got.length, c.length) << c.bytes;
        // For ill-formed input only the length 0 is part of the contract; the value is left
        // unchecked.
        if (c.length != 0) {
            EXPECT_EQ(got.value, c.value) << c.bytes;
        }
    }
    // Every byte sequence decodes: an ill-formed one as U+FFFD past its first byte.
    const std::string_view text = "\xE3\x81" "A";
    // The literal above is split before A because A is a hex digit and would otherwise extend the
    // \x81 escape. The position goes 0, 1, 2, 3: E3 fails for want of a third byte, 81 fails on
    // its own, then A is read normally.
    std::size_t at = 0;
    EXPECT_EQ(decodeNext(text, at), U'\uFFFD');
    EXPECT_EQ(at, 1u);
    EXPECT_EQ(decodeNext(text, at), U'\uFFFD');
    EXPECT_EQ(decodeNext(text, at), U'A');
    EXPECT_EQ(at, 3u);
}

TEST(CurrentStyle, StartUpValuesAndTheHeightFallback)
{
    CurrentStyle style;
    EXPECT_EQ(style.height, "30");
    // Colours hold red in the lowest byte, so 10485760 (0xA00000) is a blue of 160.
    EXPECT_EQ(style.textColor, 10485760);
    EXPECT_EQ(style.fillColor, 16777215);
    EXPECT_EQ(style.frameColor, 10485760);
    EXPECT_EQ(style.shape, 0);
    EXPECT_EQ(style.vAlign, 3);

    struct Case {
        const char* box;
        const char* stored;
    };
    // The fallback of 20 differs from the start-up height of 30. A trailing blank is refused
    // though a leading one is not, hexadecimal is rewritten in decimal, and 2147483648 is one past
    // the 32-bit range. Negative heights are stored as they are.
    for (const Case c : {Case{"abc", "20"}, {"", "20"}, {"12 ", "20"}, {" 12", "12"}, {"$1E", "30"}, {"0x1E", "30"},
                         {"-5", "-5"}, {"2147483648", "20"}}) {
        style.height = c.box;
        EXPECT_EQ(style.tileValues().height, c.stored) << c.box;
    }
}

TEST(CurrentStyle, TileValuesAndRowText)
{
    CurrentStyle style;
    style.text = "A";
    EXPECT_EQ(style.rowText(), cp932("□A (30)"));
    style.invert = true;
    style.text = "";
    style.height = "abc";
    // The row shows the height that will be stored, 20, and not the "abc" in the box. With no
    // text, the blank before the bracket stays.
    EXPECT_EQ(style.rowText(), cp932("■ (20)"));
    const TileValues v = style.tileValues();
    // True is written as "-1", which the document's invert rule reads as inverted.
    EXPECT_EQ(v.invert, "-1");
    EXPECT_EQ(v.textColor, "10485760");
    EXPECT_EQ(v.fillColor, "16777215");
    EXPECT_EQ(v.shape, "0");
    EXPECT_EQ(v.vAlign, "3");
}

TEST(TileDocument, EditsKeepTheNineListsAligned)
{
    TileDocument d;
    CurrentStyle style;
    for (const char* t : {"a", "b", "c"}) {
        style.text = t;
        d.appendTile(style.tileValues(), style.rowText());
    }
    // The texts go from a, b, c to a, x, b, c after the insertion, and deleting index 3 then drops
    // c.
    style.text = "x";
    d.insertTile(1, style.tileValues(), style.rowText());
    d.deleteTile(3);
    EXPECT_EQ(d.textList.items(), (std::vector<std::string>{"a", "x", "b"}));
    for (const StringList* list : d.attributeLists())
        EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(d.tileCount(), 3);
    // With three entries the valid indexes are 0 to 2; the message names the index asked for.
    expectSystemError([&] { d.textList.at(3); }, "リストのインデックスが範囲を超えています (3)");
    d.clearTiles();
    EXPECT_EQ(d.tileCount(), 0);
}

TEST(TileDocument, InvertRuleAndSettingFallbacks)
{
    EXPECT_FALSE(isInverted("0"));
    // The entry is compared as text, not as a number: "00" and " 0" are zero in value and still
    // invert, as does an empty entry.
    for (const char* t : {"-1", "1", "True", "", "00", " 0"})
        EXPECT_TRUE(isInverted(t)) << t;

    DocumentSettings s;
    EXPECT_EQ(s.margin(), 6);
    EXPECT_EQ(s.frameWidth(), 3);
    EXPECT_EQ(s.cornerPercent(), 25);
    EXPECT_EQ(s.scalePercent(), 100);
    // The fallbacks equal the defaults above. "7 " gives 25 and not 7 because of its trailing
    // blank, while "$10" is hexadecimal 16.
    s.marginText = "abc";
    s.frameWidthText = "$10";
    s.cornerPercentText = "7 ";
    s.scalePercentText = "";
    EXPECT_EQ(s.margin(), 6);
    EXPECT_EQ(s.frameWidth(), 16);
    EXPECT_EQ(s.cornerPercent(), 25);
    EXPECT_EQ(s.scalePercent(), 100);
}

namespace {

// Each entry is a letter for its list plus the tile's number, so tile 2 holds t2, h2 and so on to
// d2. A list that falls out of step with the others shows up at once.
TileDocument fourDistinctTiles()
{
    TileDocument d;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        d.appendTile(TileValues{"t" + n, "h" + n, "i" + n, "c" + n, "f" + n, "r" + n, "s" + n, "v" + n}, "d" + n);
    }
    return d;
}

} // namespace

TEST(TileDocument, MoveAndReplaceKeepTheNineListsAligned)
{
    const TileDocument original = fourDistinctTiles();
    TileDocument d = original;
    struct Move {
        int from, to;
        std::vector<int> order;
    };
    // The moves build on one another, while each order gives indexes into the original. The target
    // is the tile's index after the move: 0 to 2 turns 0, 1, 2, 3 into 1, 2, 0, 3.
    for (const Move& m : {Move{0, 2, {1, 2, 0, 3}}, Move{3, 0, {3, 1, 2, 0}}, Move{1, 1, {3, 1, 2, 0}},
                          Move{2, 3, {3, 1, 0, 2}}}) {
        d.moveTile(m.from, m.to);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(entriesOf(d, i), entriesOf(original, m.order[static_cast<size_t>(i)])) << m.from << "->" << m.to;
    }
    d.replaceTile(1, TileValues{"T", "H", "I", "C", "F", "R", "S", "V"}, "D");
    EXPECT_EQ(entriesOf(d, 1), (std::vector<std::string>{"T", "H", "I", "C", "F", "R", "S", "V", "D"}));
    // The neighbour must be untouched: after the moves, row 0 holds the original tile 3.
    EXPECT_EQ(entriesOf(d, 0), entriesOf(original, 3));
    EXPECT_EQ(d.tileCount(), 4);
}

TEST(TileDocument, MoveAndReplaceOnAShortListChangeNothing)
{
    // Lists of different lengths come only from a damaged project file.
    TileDocument d = fourDistinctTiles();
    // Tile 3 now exists in the other lists but not in this one, so an edit that went list by list
    // without checking first would fail halfway.
    d.shapeList.remove(3);
    const TileDocument before = d;
    // The short list is met once at the target and once at the source; both must throw.
    EXPECT_THROW(d.moveTile(0, 3), SystemError);
    EXPECT_THROW(d.moveTile(3, 0), SystemError);
    EXPECT_THROW(d.replaceTile(3, TileValues{}, "x"), SystemError);
    EXPECT_THROW(d.moveTile(-1, 0), SystemError);
    EXPECT_THROW(d.replaceTile(4, TileValues{}, "x"), SystemError);
    // Compares the whole document, so a failed edit may not leave even one list altered.
    EXPECT_EQ(d, before);
}

TEST(CurrentStyle, OfTileGivesBackWhatTheEditorWrote)
{
    CurrentStyle style;
    style.text = cp932("山");
    style.height = "44";
    style.invert = true;
    style.textColor = 255;
    style.fillColor = 65280;
    style.frameColor = 1;
    style.shape = 3;
    style.vAlign = 2;
    TileDocument d;
    d.appendTile(style.tileValues(), style.rowText());
    const CurrentStyle back = CurrentStyle::ofTile(d, 0);
    EXPECT_EQ(back.tileValues().text, style.tileValues().text);
    EXPECT_EQ(back.rowText(), style.rowText());
    EXPECT_EQ(back.height, "44");
    EXPECT_TRUE(back.invert);
    EXPECT_EQ(back.textColor, 255);
    EXPECT_EQ(back.fillColor, 65280);
    EXPECT_EQ(back.frameColor, 1);
    EXPECT_EQ(back.shape, 3);
    EXPECT_EQ(back.vAlign, 2);

    // As a damaged file may hold them: the renderer's fallbacks, 24-bit colours, the integer error.
    d.shapeList.set(0, "x");
    d.vAlignList.set(0, "x");
    // Only the low 24 bits of a colour are kept, so -1 becomes 0xFFFFFF, that is 16777215.
    d.frameColorList.set(0, "-1");
    d.heightList.set(0, "abc");
    const CurrentStyle damaged = CurrentStyle::ofTile(d, 0);
    EXPECT_EQ(damaged.shape, 0);
    EXPECT_EQ(damaged.vAlign, 3);
    EXPECT_EQ(damaged.frameColor, 16777215);
    // The height comes back as stored; the fallback to 20 applies only when tileValues is called.
    EXPECT_EQ(damaged.height, "abc");
    d.textColorList.set(0, "oops");
    // Unlike shape and position, a text colour that is not a number has no fallback and throws.
    expectSystemError([&] { CurrentStyle::ofTile(d, 0); }, "'oops' は整数ではありません");
    EXPECT_THROW(CurrentStyle::ofTile(d, 1), SystemError);
}

// Where a change lies for the view that shows it: the display list's run where rows came or
// went (every other list holds equal heights and colours, whose runs lie anywhere), else every
// list's run.
TEST(TileChange, ChangedRowsOnEitherSide)
{
    TileDocument start;
    CurrentStyle style;
    for (int i = 0; i < 10; ++i) {
        style.text = "t" + std::to_string(i);
        start.appendTile(style.tileValues(), style.rowText());
    }
    struct Case {
        const char* name;
        void (*edit)(TileDocument&);
        // An insertion has no rows on the before side and a deletion none on the after side, so
        // the two counts differ when the number of tiles does.
        int first, before, after;  // the rows before and after, from `first`
    };
    // Moving row 2 to 6 shifts all rows from 2 to 6, hence 5 on either side.
    const Case cases[] = {
        {"insert", [](TileDocument& d) {
             CurrentStyle s;
             s.text = "new";
             d.insertTile(4, s.tileValues(), s.rowText());
         }, 4, 0, 1},
        {"append", [](TileDocument& d) {
             CurrentStyle s;
             s.text = "new";
             d.appendTile(s.tileValues(), s.rowText());
         }, 10, 0, 1},
        {"delete", [](TileDocument& d) { d.deleteTile(7); }, 7, 1, 0},
        {"move", [](TileDocument& d) { d.moveTile(2, 6); }, 2, 5, 5},
        {"colour only", [](TileDocument& d) { d.fillColorList.set(5, "255"); }, 5, 1, 1},
        {"two colours", [](TileDocument& d) {
             // Changes in two different lists merge into one run from 3 to 8, which is 8 - 3 + 1 =
             // 6 rows, including the unchanged ones between.
             d.fillColorList.set(3, "255");
             d.frameColorList.set(8, "0");
         }, 3, 6, 6},
    };
    for (const Case& c : cases) {
        TileDocument after = start;
        c.edit(after);
        const TileChange change = TileChange::between(start, after);
        // The argument picks the side: false counts rows of the document before the edit, true
        // rows of the one after it.
        EXPECT_EQ(change.changedRows(false).first, c.first) << c.name;
        EXPECT_EQ(change.changedRows(false).count, c.before) << c.name;
        EXPECT_EQ(change.changedRows(true).first, c.first) << c.name;
        EXPECT_EQ(change.changedRows(true).count, c.after) << c.name;
    }
    EXPECT_EQ(TileChange::between(start, start).changedRows(true).count, 0);
}
