/*
 * Translates between a FileChooser and Qt's file dialog. setUpFileDialog turns the filters into
 * Qt's strings and selects the remembered path; after the dialog is confirmed, fileChoiceOf builds
 * the same strings again to find the chosen entry's 1-based number. Both need the same filters in
 * the same order, or the number points to another entry. exportChooserStart can supply a suggested
 * path before that.
 */
#include "ui/file_choosers.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

namespace pelvoran {
namespace {

bool matchesEveryFile(const FileFilter& filter)
{
    return filter.pattern == QLatin1String("*.*") || filter.pattern == QLatin1String("*");
}

} // namespace

QString qtNameFilter(const FileFilter& filter)
{
    // As a wildcard, *.* would leave out names without a dot.
    const QString pattern = matchesEveryFile(filter) ? QStringLiteral("*") : filter.pattern;
    // A text that ends in a bracket must hold its pattern already; otherwise "PNG" with *.png
    // becomes "PNG (*.png)".
    if (filter.shown.endsWith(QLatin1Char(')')))
        return filter.shown;
    return filter.shown + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString extensionForEntry(const FileChooser& chooser, int filterIndex)
{
    if (filterIndex < 1 || filterIndex > chooser.filters.size())
        return chooser.defaultExtension;
    const FileFilter& filter = chooser.filters.at(filterIndex - 1);
    // The match-all test is needed because *.* also begins with *. and would give * as the
    // extension; *.png gives png.
    if (matchesEveryFile(filter) || !filter.pattern.startsWith(QLatin1String("*.")))
        return chooser.defaultExtension;
    return filter.pattern.mid(2);
}

int filterIndexOf(const QStringList& qtFilters, const QString& selected, int fallback)
{
    const qsizetype found = qtFilters.indexOf(selected);
    return found < 0 ? fallback : static_cast<int>(found) + 1;
}

NameOnlyIconProvider::NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    // A root is a directory too, so it is tested first.
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);
    // The name alone: a QString is not looked up on disk.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

void setUpFileDialog(QFileDialog& dialog, const FileChooser& chooser, bool save)
{
    // The dialog does not own its icon provider, which must outlive it; one static object serves
    // every call.
    static NameOnlyIconProvider iconProvider;
    // The desktop's own chooser would not take the icon provider or the extension rule.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&iconProvider);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open chooser takes a name of a file that does not exist: opening it reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList nameFilters;
    for (const FileFilter& filter : chooser.filters)
        nameFilters << qtNameFilter(filter);
    dialog.setNameFilters(nameFilters);
    // An empty filter list still gives the valid range 1 to 1, and value() then returns an empty
    // string; entry 5 of 3 becomes 3.
    const int index = std::clamp(chooser.filterIndex, 1, static_cast<int>(std::max<qsizetype>(nameFilters.size(), 1)));
    dialog.selectNameFilter(nameFilters.value(index - 1));
    dialog.setDefaultSuffix(extensionForEntry(chooser, index));
    // Qt adds the default suffix to a name without a dot, and asks about overwriting that name.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, chooser, nameFilters](const QString& f) {
        // The chooser and filters are captured by value, so the caller's chooser may go before the
        // dialog does.
        dialog.setDefaultSuffix(extensionForEntry(chooser, filterIndexOf(nameFilters, f, chooser.filterIndex)));
    });
    if (!chooser.lastPath.isEmpty())
        dialog.selectFile(chooser.lastPath);
}

FileChoice fileChoiceOf(const QFileDialog& dialog, const FileChooser& chooser)
{
    QStringList nameFilters;
    for (const FileFilter& filter : chooser.filters)
        nameFilters << qtNameFilter(filter);
    const QStringList files = dialog.selectedFiles();
    const int fallback = std::clamp(chooser.filterIndex, 1, static_cast<int>(std::max<qsizetype>(nameFilters.size(), 1)));
    return FileChoice{files.value(0), filterIndexOf(nameFilters, dialog.selectedNameFilter(), fallback)};
}

std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString pathOfBytes(const std::string& bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// A remembered export path wins; otherwise the name comes from the project: /work/a.b.prj with
// extension png gives /work/a.b.png. The result is a copy, and the chooser passed in stays
// unchanged.
FileChooser exportChooserStart(const FileChooser& exportChooser, const std::string& projectPath)
{
    FileChooser start = exportChooser;
    if (!start.lastPath.isEmpty() || projectPath.empty())
        return start;
    const QFileInfo project(pathOfBytes(projectPath));
    QString name = project.completeBaseName();
    const QString extension = extensionForEntry(start, start.filterIndex);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    start.lastPath = project.absoluteDir().filePath(name);
    return start;
}

} // namespace pelvoran
