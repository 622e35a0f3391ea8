/*
 * Joins lines into bytes for saving and cuts a file's bytes into lines for loading. A save passes
 * the joined bytes to an OutputFile, and the target changes only at commit(). A load moves pieces
 * from an InputFile into a LineSplitter until either has no more to do, then takes the lines from
 * finish().
 */
#include "files/line_file.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/input_file.h"
#include "files/line_splitter.h"
#include "files/output_file.h"

#include <memory>
#include <new>

namespace pelvoran {
namespace {

constexpr std::size_t kReadPieceBytes = 64 * 1024;

} // namespace

std::string lineFileBytes(const std::vector<std::string>& lines)
{
    // No lines give an empty file; {"a", "b"} gives the six bytes a CR LF b CR LF.
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void saveLinesToFile(const std::vector<std::string>& lines, const std::string& path)
{
    OutputFile file(path);
    const std::string bytes = lineFileBytes(lines);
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
        // Not zero-filled: read() overwrites what is used.
        const auto piece = std::make_unique_for_overwrite<char[]>(kReadPieceBytes);
        for (;;) {
            const std::size_t n = file.read(piece.get(), kReadPieceBytes);
            // A zero count is the end of the file; a false feed() leaves the rest unread.
            if (n == 0 || !splitter.feed(std::string_view(piece.get(), n)))
                break;
        }
        return splitter.finish();
    } catch (const std::bad_alloc&) {
        throw SystemError(messages::kOutOfResources);
    }
}

} // namespace pelvoran
