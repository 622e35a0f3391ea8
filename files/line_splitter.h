// The splitting of a line file's bytes into lines, piece by piece as they are read, so that a
// file is held once, as its lines. A line ends at CR LF, at a lone CR and at LF; a NUL byte ends
// the text. A CR at the end of one piece and an LF at the start of the next are one line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoran {

class LineSplitter {
public:
    // `expectedBytes`: how many bytes will be fed, as far as known; a line's memory grows no
    // further than the bytes that can still come. No more than `lineLimit` lines are kept.
    LineSplitter(std::uint64_t expectedBytes, std::size_t lineLimit) : remaining_(expectedBytes), lineLimit_(lineLimit) {}

    // False once no more bytes are wanted: a NUL ended the text or the line limit is reached.
    bool feed(std::string_view bytes);

    // The lines: the bytes after the last line end form one more line; a line end at the very
    // end adds none.
    std::vector<std::string> finish();

private:
    bool done() const { return ended_ || lines_.size() >= lineLimit_; }
    // `available`: the bytes that can still come from here on, this part included.
    void append(std::string_view part, std::uint64_t available);

    std::vector<std::string> lines_;
    std::string current_;
    std::uint64_t remaining_;
    std::size_t lineLimit_;
    bool afterCr_ = false;
    bool ended_ = false;
};

} // namespace pelvoran
