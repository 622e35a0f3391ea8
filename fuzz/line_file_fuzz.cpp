// Line files: any bytes load as lines that match an independent reading of the line ends, and
// those lines saved and loaded again come back unchanged.
#include "files/line_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kTarget = "line file";
using pelvoran::fuzz::check;

// The text up to its first NUL with every line end (CR LF, CR, LF) made one LF.
std::string withLfLineEnds(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r') {
            out += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelvoran;
    const std::string path = (fuzz::scratchFolder() / "input.txt").string();
    fuzz::writeBytes(path, data, size);
    const std::vector<std::string> lines = loadLinesFromFile(path);

    // Every line end closes one line; the bytes after the last one, if any, are one more.
    std::string expected = withLfLineEnds(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string joined;
    for (const std::string& line : lines) {
        check(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, kTarget, "a line holds CR, LF or NUL");
        joined += line;
        joined += '\n';
    }
    if (!expected.empty() && expected.back() != '\n')
        expected += '\n';
    check(joined == expected, kTarget, "the lines differ from the line ends of the bytes");

    const std::string copy = (fuzz::scratchFolder() / "copy.txt").string();
    saveLinesToFile(lines, copy);
    check(loadLinesFromFile(copy) == lines, kTarget, "saved lines do not load back");
    fuzz::clearScratchFolder();
    return 0;
}
