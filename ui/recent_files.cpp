/*
 * Keeps the list under one settings key and caches nothing: a change reads the stored list, edits
 * it and writes it back whole.
 */
#include "ui/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace pelvoran {
namespace {

const QString kKey = QStringLiteral("recentFiles");

QSettings userSettings() { return QSettings(QStringLiteral("pelvoran"), QStringLiteral("PelvoranSE")); }

} // namespace

QStringList RecentFiles::paths() const
{
    QStringList stored = userSettings().value(kKey).toStringList();
    // Cleaned before the cut, so that empty or repeated entries do not use up places.
    stored.removeAll(QString());
    stored.removeDuplicates();
    return stored.mid(0, kMaxEntries);
}

void RecentFiles::add(const QString& path)
{
    // Made absolute so that a relative path matches its stored entry and moves it to the front.
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    list.removeAll(full);
    list.prepend(full);
    store(list.mid(0, kMaxEntries));
}

void RecentFiles::remove(const QString& path)
{
    QStringList list = paths();
    // Matches the text exactly, so pass a path as paths() returns it.
    list.removeAll(path);
    store(list);
}

void RecentFiles::store(const QStringList& paths) { userSettings().setValue(kKey, paths); }

} // namespace pelvoran
