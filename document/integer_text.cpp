/*
 * Reads numbers held as text and writes them back as decimals. parseIntegerText strips blanks and
 * chooses the base from the prefix, then hands the rest to parseHex or parseDecimal, which refuse
 * empty, malformed or too large input. integerOf and integerOr both rest on it and differ only in
 * whether a refusal throws or gives the fallback.
 */
#include "document/integer_text.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"

namespace pelvoran {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so value is at most 32 bits before the next multiplication and
        // the 64-bit sum cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The bits are kept and read as signed: "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    // Negated in 64 bits, since 2147483648 has no positive 32-bit form.
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> parseIntegerText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // A prefix with nothing after it, such as "$", reaches parseHex empty and is refused.
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return parseHex(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(text.substr(2));
    return parseDecimal(text);
}

std::int32_t integerOf(std::string_view cp932Text)
{
    if (const auto value = parseIntegerText(cp932Text))
        return *value;
    throw SystemError(messages::notAnInteger(cp932ToUtf8(cp932Text)));
}

std::int32_t integerOr(std::string_view text, std::int32_t fallback)
{
    return parseIntegerText(text).value_or(fallback);
}

std::string decimalText(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace pelvoran
