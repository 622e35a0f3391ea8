#include "ui/window_caption.h"

#include "ui/file_choosers.h"

#include <QFileInfo>

namespace pelvoran {

QString windowCaption(const std::string& pathBytes, bool holdsSomething)
{
    const QString program = QStringLiteral("Pelvoran (SecondEdition)");
    if (pathBytes.empty())
        return holdsSomething ? QStringLiteral("無題[*] - ") + program : program;
    // A literal "[*]" in the name would be taken for the mark: Qt shows "[*][*]" as "[*]".
    QString name = QFileInfo(pathOfBytes(pathBytes)).fileName();
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return name + QStringLiteral("[*] - ") + program;
}

} // namespace pelvoran
