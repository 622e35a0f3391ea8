/*
 * Decodes a path with Qt and keeps the name only if encoding it again gives identical bytes.
 */
#include "files/local_path.h"

#include <QFile>

namespace pelvoran {

std::optional<QString> qtPathOf(const std::string& utf8Path)
{
    // The round trip below need not catch a NUL.
    if (utf8Path.find('\0') != std::string::npos)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromStdString(utf8Path);
    const QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    return name;
}

} // namespace pelvoran
