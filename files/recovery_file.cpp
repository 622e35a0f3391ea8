/*
 * Builds and reads a recovery file: six header lines naming a project file and the process that
 * wrote the record, then the lines of an ordinary project file. recoveryFileBytes composes it in
 * memory; both readers start with parseHeader, which also finds where the project lines begin.
 * recoveryHeaderOf stops there, while recoveryRecordOf goes on to load the document through
 * projectFromLines. Input that fails a check gives an empty result.
 */
#include "files/recovery_file.h"

#include "document/system_error.h"
#include "files/line_file.h"
#include "files/project_file.h"

#include <charconv>
#include <vector>

namespace pelvoran {
namespace {

constexpr std::string_view kFirstLine = "Pelvoran SE recovery";
constexpr std::string_view kVersionLine = "version 1";
constexpr std::size_t kHeaderLines = 6;
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Paths and host names may hold spaces or line ends; as hex digits they cannot disturb the
// header's line layout.
std::string hexOf(std::string_view bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A negative char would give an index outside the sixteen digits.
        const auto b = static_cast<unsigned char>(c);
        hex += kHexDigits[b >> 4];
        hex += kHexDigits[b & 0xF];
    }
    return hex;
}

// Takes only the form hexOf writes: upper-case digits or an odd count give nothing, and empty text
// gives an empty string.
std::optional<std::string> bytesOfHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::size_t high = kHexDigits.find(hex[i]);
        const std::size_t low = kHexDigits.find(hex[i + 1]);
        if (high == std::string_view::npos || low == std::string_view::npos)
            return std::nullopt;
        // For "2f": 2 << 4 | 15 is 47.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

// The rest of `line` after "<tag> "; nothing when it starts otherwise.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view tag)
{
    // The size is tested first so that line[tag.size()] exists. A bare tag gives nothing here,
    // which is why parseHeader itself takes a bare "file", "boot" or "host" as an empty value.
    if (line.size() < tag.size() + 1 || line.substr(0, tag.size()) != tag || line[tag.size()] != ' ')
        return std::nullopt;
    return line.substr(tag.size() + 1);
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text)
{
    Number n{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that does not fit, so "12x" is caught by comparing
    // the end. Overflow arrives as an error, and a sign is refused even for signed types.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return n;
}

// The header lines and where the project's lines begin; nothing when they are incomplete.
struct HeaderAndRest {
    RecoveryHeader header;
    std::size_t projectStart = 0;
};

std::optional<HeaderAndRest> parseHeader(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (lines.size() < kHeaderLines) {
        const std::size_t end = bytes.find("\r\n", at);
        // The offset counts from the start of the bytes, so the limit covers the six lines
        // together, not each one.
        if (end == std::string_view::npos || end > kLongestRecoveryHeaderBytes)
            return std::nullopt;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    if (lines[0] != kFirstLine || lines[1] != kVersionLine)
        return std::nullopt;
    HeaderAndRest result;
    RecoveryHeader& h = result.header;
    const auto file = lines[2] == "file" ? std::optional<std::string_view>("") : valueOf(lines[2], "file");
    const auto process = valueOf(lines[3], "process");
    const auto boot = lines[4] == "boot" ? std::optional<std::string_view>("") : valueOf(lines[4], "boot");
    const auto host = lines[5] == "host" ? std::optional<std::string_view>("") : valueOf(lines[5], "host");
    if (!file || !process || !boot || !host)
        return std::nullopt;
    const std::optional<std::string> fileBytes = bytesOfHex(*file);
    const std::optional<std::string> hostBytes = bytesOfHex(*host);
    // "process 4711 98765" splits into id 4711 and start 98765; a further space would make
    // numberOf refuse the second part.
    const std::size_t space = process->find(' ');
    if (!fileBytes || !hostBytes || space == std::string_view::npos)
        return std::nullopt;
    const auto pid = numberOf<std::int64_t>(process->substr(0, space));
    const auto start = numberOf<std::uint64_t>(process->substr(space + 1));
    if (!pid || !start || fileBytes->find('\0') != std::string::npos || hostBytes->find('\0') != std::string::npos)
        return std::nullopt;
    h.projectFile = *fileBytes;
    // Filled by position: the values must follow the member order of ProcessIdentity.
    h.writer = ProcessIdentity{*hostBytes, std::string(*boot), *pid, *start};
    result.projectStart = at;
    return result;
}

} // namespace

std::string recoveryFileBytes(const RecoveryRecord& record)
{
    const RecoveryHeader& h = record.header;
    // parseHeader finds each line by its position, so this order is fixed. The boot id goes in
    // plain, since bootId lets through only digits, a to f and dashes.
    std::vector<std::string> lines = {
        std::string(kFirstLine),
        std::string(kVersionLine),
        "file " + hexOf(h.projectFile),
        "process " + std::to_string(h.writer.pid) + " " + std::to_string(h.writer.startTicks),
        "boot " + h.writer.boot,
        "host " + hexOf(h.writer.host),
    };
    for (std::string& line : projectLines(record.document, record.settings))
        lines.push_back(std::move(line));
    return lineFileBytes(lines);
}

// The project lines are not looked at, so a header returned here does not mean that
// recoveryRecordOf will succeed on the same bytes.
std::optional<RecoveryHeader> recoveryHeaderOf(std::string_view bytes)
{
    std::optional<HeaderAndRest> parsed = parseHeader(bytes);
    if (!parsed)
        return std::nullopt;
    return std::move(parsed->header);
}

std::optional<RecoveryRecord> recoveryRecordOf(std::string_view bytes)
{
    std::optional<HeaderAndRest> parsed = parseHeader(bytes);
    if (!parsed)
        return std::nullopt;
    // A file cut short ends inside a line, or lacks lines: every line must be there, ended.
    if (!bytes.ends_with("\r\n"))
        return std::nullopt;
    std::vector<std::string> lines = splitLines(bytes.substr(parsed->projectStart));
    if (lines.size() < kProjectLineCount)
        return std::nullopt;
    // projectFromLines can fail after it has applied some settings; filling a local record keeps a
    // half-read one from the caller.
    RecoveryRecord record;
    record.header = std::move(parsed->header);
    try {
        if (!projectFromLines(std::move(lines), record.document, record.settings))
            return std::nullopt;
    } catch (const SystemError&) {
        return std::nullopt;
    }
    return record;
}

} // namespace pelvoran
