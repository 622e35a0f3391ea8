/*
 * Checks how stored text is read as a 32-bit integer and how an error message becomes a report.
 * parseIntegerText() gives no value for unreadable text; integerOr() puts a default in its place,
 * and integerOf() throws with the text quoted.
 */
#include "expect_system_error.h"

#include "document/error_report.h"
#include "document/integer_text.h"
#include "document/system_error.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using pelvoran::test::expectSystemError;

TEST(IntegerText, ReadsTheIntegerTextRule)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Leading spaces are skipped, but trailing spaces and tabs are refused. Hexadecimal digits
    // fill the 32 bits as they are, so $FFFFFFFF is -1, and the limit is on the value, not the
    // digit count: $000000001 passes and $100000000 does not. A sign can't stand before a
    // hexadecimal prefix.
    const Case cases[] = {
        {"12", 12}, {" 12", 12}, {"   -5", -5}, {"+7", 7}, {"007", 7}, {"-0", 0},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"$1E", 30}, {"x1E", 30}, {"X1e", 30}, {"0x1E", 30}, {"0X1e", 30},
        {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"$000000001", 1}, {"$100000000", std::nullopt},
        {"-$10", std::nullopt}, {"+0x10", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt}, {"12 ", std::nullopt}, {"1 2", std::nullopt},
        {"abc", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"\t12", std::nullopt},
        {"1.5", std::nullopt}, {"$1G", std::nullopt}, {"0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIntegerText(c.text), c.value) << "text: '" << c.text << "'";
}

TEST(IntegerText, FallbackAndErrorMessage)
{
    EXPECT_EQ(integerOr("abc", 20), 20);
    EXPECT_EQ(integerOr(" 12", 20), 12);
    EXPECT_EQ(integerOr("12 ", 20), 20);
    expectSystemError([&] { integerOf("abc"); }, "'abc' は整数ではありません");
    // The text goes in as CP932 bytes and is quoted in the message as UTF-8.
    expectSystemError([&] { integerOf("\x8e\x52"); }, "'山' は整数ではありません"); // 山 in CP932
}

TEST(ErrorReport, AddsAFullStopAfterCharactersAboveTheFullStop)
{
    EXPECT_EQ(errorReportText("'abc' は整数ではありません"), "'abc' は整数ではありません.");
    // A closing bracket comes before the full stop in ASCII, so nothing is added; a slash comes
    // right after it and does get one.
    EXPECT_EQ(errorReportText("リストのインデックスが範囲を超えています (3)"), "リストのインデックスが範囲を超えています (3)");
    EXPECT_EQ(errorReportText("JPEG エラー #40"), "JPEG エラー #40.");
    EXPECT_EQ(errorReportText("ends with ."), "ends with .");
    EXPECT_EQ(errorReportText("ends with -"), "ends with -");
    EXPECT_EQ(errorReportText("ends with /"), "ends with /.");
    EXPECT_EQ(errorReportText(""), "");
}
