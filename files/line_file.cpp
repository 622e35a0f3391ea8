#include "files/line_file.h"

#include "document/system_error.h"
#include "files/file_messages.h"
#include "files/local_path.h"
#include "files/output_file.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace pelvoran {

void SaveLinesToFile(const std::vector<std::string>& lines, const std::string& utf8Path)
{
    OutputFile file(utf8Path);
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
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.emplace_back(bytes.substr(start, pos - start));
        ++pos;
        if (c == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        start = pos;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::vector<std::string> LoadLinesFromFile(const std::string& utf8Path)
{
    const auto name = qtPathOf(utf8Path);
    // Only a regular file is read: opening a named pipe waits for a writer, and a device such
    // as /dev/zero never ends.
    if (!name || !QFileInfo(*name).isFile())
        throw SystemError(cannotOpenMessage(utf8Path));
    QFile file(*name);
    if (!file.open(QIODevice::ReadOnly))
        throw SystemError(cannotOpenMessage(utf8Path));
    try {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw SystemError(cannotOpenMessage(utf8Path));
        return splitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::bad_alloc&) { // a file larger than memory
        throw SystemError("システム リソースが足りません");
    }
}

} // namespace pelvoran
