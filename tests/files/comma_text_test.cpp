#include "document/cp932.h"
#include "files/comma_text.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using Items = std::vector<std::string>;

namespace {

Items parsed(std::string_view line)
{
    Items items = {"left over"};
    fromCommaText(line, items);
    return items;
}

struct WriteCase {
    Items items;
    std::string line;
};

TEST(CommaText, Writes)
{
    const WriteCase cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{" "}, "\" \""},
        {{"A", "x y", cp932("山")}, "A,\"x y\"," + cp932("山")},
        {{"a", "", "b"}, "a,,b"},
        {{"a", ""}, "a,"},
        {{"", "a"}, ",a"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a\tb"}, "\"a\tb\""},
        {{"a,b"}, "\"a,b\""},
        {{"\x01"}, "\"\x01\""},
        {{"\x7F"}, "\x7F"},              // DEL is not special
        {{"ab\"c"}, "\"ab\"\"c\""},
        {{cp932("日本語")}, cp932("日本語")},
        {{cp932("表"), cp932("ソ")}, cp932("表") + "," + cp932("ソ")}, // second bytes 0x5C stay as they are
        {{std::string("a\0, b", 5)}, "a"},     // an item ends at its first NUL
        {{std::string("\0x", 2)}, "\"\""},     // and is then empty
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(toCommaText(c.items), c.line) << "line " << c.line;
}

struct ReadCase {
    std::string line;
    Items items;
};

TEST(CommaText, Reads)
{
    const ReadCase cases[] = {
        {"", {}},
        {" \t\x01 ", {}},
        {"\"\"", {""}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {" a , b ", {"a", "b"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"ab\"c", {"ab\"c"}},
        {"\"abc", {"ab"}},
        {"\"", {""}},
        {"\"a", {""}},
        {"\"ab\"\"", {"ab"}},          // unclosed: the doubled quote is the last character
        {std::string("\"") + cp932("山川"), {cp932("山")}}, // unclosed: the last character goes whole
        {"a b", {"a", "b"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"A,\"x y\"," + cp932("山"), {"A", "x y", cp932("山")}},
        {"SE1.00,6,3,25,100,16777215", {"SE1.00", "6", "3", "25", "100", "16777215"}},
        {"  SE1.00,x", {"SE1.00", "x"}},
        {"\" SE1.00\"", {" SE1.00"}},
        {"a\x7F" "b", {"a\x7F" "b"}},
        {std::string("a,b\0,c", 6), {"a", "b"}},  // the line ends at its first NUL
        {cp932("表") + "," + cp932("能"), {cp932("表"), cp932("能")}},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(parsed(c.line), c.items) << "line " << c.line;
}

// A lead byte of a double-byte character with nothing valid after it counts alone: scans stay
// inside the text and never take the comma or quote that follows for its second byte.
TEST(CommaText, LoneLeadBytesAreSafe)
{
    const ReadCase cases[] = {
        {"\x81", {"\x81"}},
        {"\x81,b", {"\x81", "b"}},
        {"\"\x81\",b", {"\x81", "b"}},
        {"\"\x81", {""}},
        {"a\xE0 b", {"a\xE0", "b"}},
        {"\xFC\"", {"\xFC\""}},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(parsed(c.line), c.items) << "line " << c.line;
}

TEST(CommaText, HostileListsSurviveTheRoundTrip)
{
    const Items lists[] = {
        {"a,b", " lead", "trail ", " both ", "in side", "\"", "\"\"", "say \"hi\"", "\t", "a\tb", "", ""},
        {""},
        {"", ""},
        {" "},
        {","},
        {"\"abc"},
        {cp932("山"), cp932("表示"), cp932("ソース"), cp932("ＭＳ ゴシック"), cp932("「,」")},
        {"\x81", "b", "\x9F", "\"\xE0\"", "x\xFC"}, // broken CP932 survives as well
        {"\x01\x1F", "\x7F", "#$%&'()*+-./:;<=>?@[\\]^_`{|}~"},
    };
    for (const Items& list : lists) {
        const std::string line = toCommaText(list);
        EXPECT_EQ(parsed(line), list) << "line " << line;
    }
}

TEST(CommaText, ReadingEmptiesTheListFirst)
{
    Items items = {"x", "y", "z"};
    fromCommaText("", items);
    EXPECT_TRUE(items.empty());
}

} // namespace
