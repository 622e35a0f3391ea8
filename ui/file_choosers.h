// The file choosers on Qt's file dialog: the type list, the extension rule, the icons, the
// chosen path as bytes, and where the export chooser starts. Kept apart from the modal call so
// that a dialog can be set up and read without being shown.
#pragma once

#include "ui/dialogs.h"

#include <QFileIconProvider>
#include <string>

class QFileDialog;

namespace pelvoran {

// The Qt form of a filter entry: "shown (pattern)", the pattern "*" for all files.
QString qtNameFilter(const FileFilter& filter);

// The extension a name typed without one gets with entry `filterIndex` (1-based) chosen: the
// entry's own (".pvd", ".png", ...), or the chooser's default extension for an entry that
// matches every file.
QString extensionForEntry(const FileChooser& chooser, int filterIndex);

// The 1-based entry of `qtFilters` that `selected` names; `fallback` when none does.
int filterIndexOf(const QStringList& qtFilters, const QString& selected, int fallback);

// Icons and types by the name alone: Qt's own providers read a file's first bytes to guess
// its type, and reading some files (/proc/kmsg) blocks for ever.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    NameOnlyIconProvider();
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// Sets up `dialog` as `chooser` says: Qt's own dialog (not the desktop's), the filters with the
// remembered entry, the remembered path, the name-only icons, and the extension of the chosen
// entry for a name typed without one, following the entry while the user changes it.
void setUpFileDialog(QFileDialog& dialog, const FileChooser& chooser, bool save);

// What the confirmed dialog returns: the full path and the chosen entry (1-based).
FileChoice fileChoiceOf(const QFileDialog& dialog, const FileChooser& chooser);

// A path from a file dialog as the bytes of the file's name.
std::string pathBytes(const QString& path);
// A path's bytes as a dialog shows them.
QString pathOfBytes(const std::string& bytes);

// The export chooser as it opens: with no remembered path yet, it starts in the folder of the
// project file `projectPath` (bytes; none when empty) with the project's base name and the
// extension of the remembered entry.
FileChooser exportChooserStart(const FileChooser& exportChooser, const std::string& projectPath);

} // namespace pelvoran
