// The text of a list of titles, one strip a line (the exporter's --text-file). Its encoding is
// said, never guessed: UTF-8 unless the user names CP932, and a text that is not what it is
// said to be is refused as a whole, once. The text is then walked line by line in place, so
// that a list of millions of lines is held once, as its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

enum class TitleTextEncoding { Utf8, Cp932 };

// Well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF); ASCII is.
bool isUtf8Text(std::string_view bytes);

// "utf-8" or "utf8", "cp932" (any case); nothing for another name.
std::optional<TitleTextEncoding> titleTextEncodingNamed(std::string_view name);

// `bytes` as UTF-8, read in `encoding`: a UTF-8 byte-order mark is dropped. Throws SystemError
// messages::textFileNotUtf8(shownName) or messages::textFileNotCp932(shownName) when the
// bytes are not in that encoding. Any source may give the bytes: a file, a pipe, standard input.
std::string titleTextOfBytes(std::string bytes, TitleTextEncoding encoding, const std::string& shownName);

// The whole file's bytes (InputFile's checks and limit), as titleTextOfBytes reads them.
std::string titleTextOfFile(const std::string& path, TitleTextEncoding encoding);

// The lines of a text in order, each a view into it. A line ends at CR LF, at a lone CR and at
// LF; the bytes after the last line end form one more line; a NUL is a byte like any other.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}
    // The next line and its number from 1; false after the last.
    bool next(std::string_view& line, std::int64_t& number);

private:
    std::string_view rest_;
    std::int64_t number_ = 0;
};

} // namespace pelvoran
