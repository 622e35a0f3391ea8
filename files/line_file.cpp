#include "files/line_file.h"

#include "document/system_error.h"
#include "files/input_file.h"
#include "files/output_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace pelvoran {
namespace {

// The next CR or LF in a piece, each found with memchr and remembered until it is passed, so
// that a piece is scanned once whatever its line ends are.
class LineEnds {
public:
    explicit LineEnds(std::string_view bytes) : bytes_(bytes) {}

    std::size_t next(std::size_t from)
    {
        return std::min(nextOf('\r', from, cr_), nextOf('\n', from, lf_));
    }

private:
    std::size_t nextOf(char c, std::size_t from, std::size_t& cached)
    {
        if (cached == kUnknown || (cached != std::string_view::npos && cached < from)) {
            const void* at = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
            cached = at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes_.data()) : std::string_view::npos;
        }
        return cached;
    }

    static constexpr std::size_t kUnknown = std::string_view::npos - 1;
    std::string_view bytes_;
    std::size_t cr_ = kUnknown;
    std::size_t lf_ = kUnknown;
};

// Splits bytes into lines piece by piece, so that a file is held once, as its lines. A CR at
// the end of one piece and an LF at the start of the next are one line end.
class LineSplitter {
public:
    // `expectedBytes`: how many bytes will be fed, as far as known; a line's memory grows no
    // further than the bytes that can still come.
    LineSplitter(std::uint64_t expectedBytes, std::size_t lineLimit) : remaining_(expectedBytes), lineLimit_(lineLimit) {}

    // False once no more bytes are wanted: a NUL ended the text or the line limit is reached.
    bool feed(std::string_view bytes)
    {
        if (done())
            return false;
        const std::uint64_t left = remaining_;
        remaining_ = bytes.size() <= remaining_ ? remaining_ - bytes.size() : 0;
        if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
            bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
            ended_ = true;
        }
        std::size_t pos = 0;
        if (afterCr_ && !bytes.empty()) {
            afterCr_ = false;
            if (bytes[0] == '\n')
                pos = 1;
        }
        LineEnds ends(bytes);
        while (pos < bytes.size() && lines_.size() < lineLimit_) {
            const std::size_t end = ends.next(pos);
            if (end == std::string_view::npos) {
                append(bytes.substr(pos), left - std::min<std::uint64_t>(left, pos));
                break;
            }
            append(bytes.substr(pos, end - pos), left - std::min<std::uint64_t>(left, pos));
            lines_.push_back(std::move(current_));
            current_ = std::string();
            pos = end + 1;
            if (bytes[end] == '\r') {
                if (pos < bytes.size()) {
                    if (bytes[pos] == '\n')
                        ++pos;
                } else {
                    afterCr_ = true;
                }
            }
        }
        return !done();
    }

    std::vector<std::string> finish()
    {
        // The bytes after the last line end form one more line; a line end at the very end
        // adds none.
        if (!current_.empty() && lines_.size() < lineLimit_)
            lines_.push_back(std::move(current_));
        return std::move(lines_);
    }

private:
    bool done() const { return ended_ || lines_.size() >= lineLimit_; }

    // `available`: the bytes that can still come from here on, this part included.
    void append(std::string_view part, std::uint64_t available)
    {
        if (current_.empty()) { // most lines lie within one piece: exactly their size
            current_.assign(part);
            return;
        }
        const std::size_t needed = current_.size() + part.size();
        if (needed > current_.capacity()) {
            std::size_t grown = std::max(needed, 2 * current_.capacity());
            if (available >= part.size() && available - part.size() < grown - needed)
                grown = needed + static_cast<std::size_t>(available - part.size());
            current_.reserve(grown);
        }
        current_.append(part);
    }

    std::vector<std::string> lines_;
    std::string current_;
    std::uint64_t remaining_;
    std::size_t lineLimit_;
    bool afterCr_ = false;
    bool ended_ = false;
};

constexpr std::size_t kReadPieceBytes = 64 * 1024;

} // namespace

void saveLinesToFile(const std::vector<std::string>& lines, const std::string& path)
{
    OutputFile file(path);
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    file.write(bytes.data(), bytes.size());
    file.commit();
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    LineSplitter splitter(bytes.size(), std::numeric_limits<std::size_t>::max());
    splitter.feed(bytes);
    return splitter.finish();
}

std::vector<std::string> loadLinesFromFile(const std::string& path, std::size_t lineLimit)
{
    InputFile file(path);
    try {
        LineSplitter splitter(file.size(), lineLimit);
        const auto piece = std::make_unique<char[]>(kReadPieceBytes);
        for (;;) {
            const std::size_t n = file.read(piece.get(), kReadPieceBytes);
            if (n == 0 || !splitter.feed(std::string_view(piece.get(), n)))
                break;
        }
        return splitter.finish();
    } catch (const std::bad_alloc&) {
        throw SystemError("システム リソースが足りません");
    }
}

} // namespace pelvoran
