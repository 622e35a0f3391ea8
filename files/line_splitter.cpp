/*
 * Cuts bytes that arrive in pieces into lines. feed() moves each completed line to lines_ and
 * holds an unfinished one in current_, so a line may span several pieces. finish() comes last,
 * because it moves the lines out.
 */
#include "files/line_splitter.h"

#include <algorithm>
#include <cstring>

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
        // Holds only while `from` never goes back within a piece. A cached npos means none is
        // left, so the rest is not searched again.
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

} // namespace

bool LineSplitter::feed(std::string_view bytes)
{
    if (done())
        return false;
    const std::uint64_t left = remaining_;
    // Stops at 0 instead of wrapping when more bytes come than were expected; `left` still counts
    // this piece.
    remaining_ = bytes.size() <= remaining_ ? remaining_ - bytes.size() : 0;
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
        ended_ = true;
    }
    std::size_t pos = 0;
    // An empty piece leaves the flag set, so an LF in a later piece still belongs to that CR.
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
        // A moved-from string has no guaranteed content, and append() relies on current_ being
        // empty at a line's start.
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

std::vector<std::string> LineSplitter::finish()
{
    if (!current_.empty() && lines_.size() < lineLimit_)
        lines_.push_back(std::move(current_));
    return std::move(lines_);
}

void LineSplitter::append(std::string_view part, std::uint64_t available)
{
    if (current_.empty()) { // most lines lie within one piece: exactly their size
        current_.assign(part);
        return;
    }
    const std::size_t needed = current_.size() + part.size();
    if (needed > current_.capacity()) {
        // Doubling keeps repeated appends cheap, but is cut to what can still come: with capacity
        // 100, size 90, a part of 20 and 50 available, needed is 110 and grown drops from 200 to
        // 140. If the part exceeds `available`, the estimate was too low and doubling stands.
        std::size_t grown = std::max(needed, 2 * current_.capacity());
        if (available >= part.size() && available - part.size() < grown - needed)
            grown = needed + static_cast<std::size_t>(available - part.size());
        current_.reserve(grown);
    }
    current_.append(part);
}

} // namespace pelvoran
