// The project files last opened or saved, newest first, at most eight, kept in the user's
// settings from one run to the next.
#pragma once

#include <QString>
#include <QStringList>

namespace pelvoran {

class RecentFiles {
public:
    static constexpr int kMaxEntries = 8;

    // The stored paths, newest first; read afresh, so that another window's changes show.
    QStringList paths() const;
    // Puts the file first (once), dropping the oldest beyond eight.
    void add(const QString& path);
    void remove(const QString& path);

private:
    static void store(const QStringList& paths);
};

} // namespace pelvoran
