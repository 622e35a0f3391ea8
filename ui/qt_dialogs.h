// The dialogs of the program: Qt's message boxes, colour, font and file choosers.
#pragma once

#include "ui/dialogs.h"

class QWidget;

namespace pelvoran {

class QtDialogs final : public Dialogs {
public:
    // Dialogs are centred on `parent` once it is set (the window is made after this object).
    void setParent(QWidget* parent) { parent_ = parent; }

    bool askYesNo(const QString& question) override;
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    std::optional<ColorChoice> chooseColor(const ColorChooser& chooser) override;
    std::optional<TileFont> chooseFont(const TileFont& font) override;
    std::optional<FileChoice> chooseSaveFile(const FileChooser& chooser) override;
    std::optional<FileChoice> chooseOpenFile(const FileChooser& chooser) override;

private:
    std::optional<FileChoice> chooseFile(const FileChooser& chooser, bool save);

    QWidget* parent_ = nullptr;
};

// The Qt form of a filter entry: "shown (pattern)", the pattern "*" for all files.
QString qtNameFilter(const FileFilter& filter);

} // namespace pelvoran
