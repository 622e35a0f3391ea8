/*
 * Turns the bytes of a title list into checked UTF-8 and then splits that text into numbered
 * lines. Reading a file gathers all its bytes before the encoding check, so a bad byte anywhere
 * refuses the text before a line is handed out. The cursor keeps only a view of the text and a
 * count, so the string it walks must outlive it and the lines it gives.
 */
#include "files/title_text.h"

#include "document/cp932.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "files/input_file.h"
#include "document/utf8_decoder.h"

#include <algorithm>
#include <memory>
#include <new>

namespace pelvoran {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::size_t kReadPieceBytes = 64 * 1024;

// Changes A to Z only, whatever the locale; other bytes stay as they are.
std::string lowercase(std::string_view s)
{
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace

bool isUtf8Text(std::string_view bytes) { return isWellFormedUtf8(bytes); }

std::optional<TitleTextEncoding> titleTextEncodingNamed(std::string_view name)
{
    const std::string lower = lowercase(name);
    if (lower == "utf-8" || lower == "utf8")
        return TitleTextEncoding::Utf8;
    if (lower == "cp932")
        return TitleTextEncoding::Cp932;
    return std::nullopt;
}

std::string titleTextOfBytes(std::string bytes, TitleTextEncoding encoding, const std::string& shownName)
{
    if (encoding == TitleTextEncoding::Utf8) {
        if (!isUtf8Text(bytes))
            throw SystemError(messages::textFileNotUtf8(shownName));
        // The mark is itself well-formed UTF-8, so it passes the check above; only one at the very
        // start is removed.
        if (std::string_view(bytes).starts_with(kUtf8ByteOrderMark))
            bytes.erase(0, kUtf8ByteOrderMark.size());
        return bytes;
    }
    // Every byte sequence converts, an unmapped one to U+FFFD, which CP932 itself cannot hold.
    std::string utf8 = cp932ToUtf8(bytes);
    if (utf8.find(kReplacementCharacter) != std::string::npos)
        throw SystemError(messages::textFileNotCp932(shownName));
    return utf8;
}

std::string titleTextOfFile(const std::string& path, TitleTextEncoding encoding)
{
    InputFile file(path);
    try {
        std::string bytes;
        // The size only reserves room; the loop below ends when a read gives 0 bytes, not at this
        // count.
        bytes.reserve(static_cast<std::size_t>(file.size()));
        const auto piece = std::make_unique_for_overwrite<char[]>(kReadPieceBytes);
        while (const std::size_t n = file.read(piece.get(), kReadPieceBytes))
            bytes.append(piece.get(), n);
        return titleTextOfBytes(std::move(bytes), encoding, path);
    } catch (const std::bad_alloc&) {
        throw SystemError(messages::kOutOfResources);
    }
}

bool LineCursor::next(std::string_view& line, std::int64_t& number)
{
    // A text that ends in a line end leaves nothing here, so "a\n" is one line, not two. On false,
    // `line` and `number` keep their old values.
    if (rest_.empty())
        return false;
    const std::size_t end = rest_.find_first_of("\r\n");
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
        rest_ = {};
    } else {
        // CR LF must go as a pair, or its LF would count as an empty line: "a\r\n\nb" gives "a",
        // "" and "b", numbered 1 to 3.
        const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crLf ? 2 : 1));
    }
    number = ++number_;
    return true;
}

} // namespace pelvoran
