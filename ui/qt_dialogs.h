// The dialogs of the program: Qt's message boxes, colour and file choosers, and the font chooser.
#pragma once

#include "ui/dialogs.h"

#include <QColor>
#include <functional>

class QWidget;

namespace pelvoran {

class QtDialogs final : public Dialogs {
public:
    // Dialogs are centred on `parent` once it is set (the window is made after this object).
    void setParent(QWidget* parent) { parent_ = parent; }

    bool askYesNo(const QString& question) override;
    UnsavedAnswer askYesNoOrSave(const QString& question) override;
    bool askToRecover(const QString& question) override;
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    std::optional<ColorChoice> chooseColor(const ColorChooser& chooser) override;
    std::optional<TileFont> chooseFont(const TileFont& font) override;
    std::optional<FileChoice> chooseSaveFile(const FileChooser& chooser) override;
    std::optional<FileChoice> chooseOpenFile(const FileChooser& chooser) override;

private:
    std::optional<FileChoice> chooseFile(const FileChooser& chooser, bool save);
    // Asks for the window's activation back after a modal chooser.
    void giveBackActivation();

    QWidget* parent_ = nullptr;
};

// Qt's custom colours are shared by every colour dialog: runs `choose` (the modal dialog; the
// chosen colour or nothing when cancelled) with this chooser's slots in place, and puts the
// previous ones back afterwards. The choice carries the slots as the user left them.
std::optional<ColorChoice> chooseWithOwnSlots(const ColorChooser& chooser,
                                              const std::function<std::optional<QColor>()>& choose);

} // namespace pelvoran
