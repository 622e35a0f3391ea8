/*
 * Runs each question, message and chooser as a modal dialog on the stack: a set-up step fills it,
 * exec() blocks until it closes, and the answer is read while the dialog still exists. A cancelled
 * chooser gives an empty optional. Choosing a colour also swaps Qt's shared custom colours in and
 * out around the dialog.
 */
#include "ui/qt_dialogs.h"

#include "ui/file_choosers.h"
#include "ui/font_chooser_dialog.h"
#include "ui/message_boxes.h"
#include "ui/qt_color.h"
#include "ui/recovery_question.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <array>

namespace pelvoran {

bool QtDialogs::askYesNo(const QString& question)
{
    QMessageBox box(parent_);
    QPushButton* yes = setUpYesNoBox(box, question);
    box.exec();
    // Any outcome other than the yes button, including no button at all, counts as no.
    return box.clickedButton() == yes;
}

UnsavedAnswer QtDialogs::askYesNoOrSave(const QString& question)
{
    QMessageBox box(parent_);
    const YesNoSaveButtons buttons = setUpYesNoSaveBox(box, question);
    box.exec();
    if (box.clickedButton() == buttons.yes)
        return UnsavedAnswer::Yes;
    if (box.clickedButton() == buttons.save)
        return UnsavedAnswer::Save;
    // Only a definite yes or save is reported as such; a box closed in another way ends here as
    // No.
    return UnsavedAnswer::No;
}

bool QtDialogs::askToRecover(const QString& question)
{
    QMessageBox box(parent_);
    QPushButton* recover = setUpRecoveryBox(box, question);
    box.exec();
    return box.clickedButton() == recover;
}

void QtDialogs::showMessage(const QString& text)
{
    QMessageBox box(parent_);
    setUpPlainMessageBox(box, text);
    box.exec();
}

void QtDialogs::showError(const QString& text)
{
    QMessageBox box(parent_);
    setUpErrorBox(box, text);
    box.exec();
}

std::optional<ColorChoice> chooseWithOwnSlots(const ColorChooser& chooser,
                                              const std::function<std::optional<QColor>()>& choose)
{
    constexpr int kSlots = 16;
    std::array<QColor, kSlots> saved;
    for (int i = 0; i < kSlots; ++i) {
        saved[i] = QColorDialog::customColor(i);
        // Each old slot is saved just before it is overwritten; the chooser's array must hold at
        // least 16 colours.
        QColorDialog::setCustomColor(i, qColorOf(chooser.customColors[i]));
    }
    std::optional<QColor> chosen;
    ColorChoice choice{chooser.color, chooser.customColors};
    // The slots belong to the whole process, so they are put back even when the dialog throws.
    try {
        chosen = choose();
    } catch (...) {
        for (int i = 0; i < kSlots; ++i)
            QColorDialog::setCustomColor(i, saved[i]);
        throw;
    }
    for (int i = 0; i < kSlots; ++i) {
        // The user's slot is read before the old one returns. If slot 0 was red, this chooser's
        // blue and the user made it green, the choice carries green and Qt has red again.
        choice.customColors[i] = colorValueOf(QColorDialog::customColor(i));
        QColorDialog::setCustomColor(i, saved[i]);
    }
    // Cancelling also drops any slots edited in the dialog, since they travel only in the returned
    // choice.
    if (!chosen)
        return std::nullopt;
    choice.color = colorValueOf(*chosen);
    return choice;
}

std::optional<ColorChoice> QtDialogs::chooseColor(const ColorChooser& chooser)
{
    return chooseWithOwnSlots(chooser, [this, &chooser]() -> std::optional<QColor> {
        QColorDialog dialog(qColorOf(chooser.color), parent_);
        // The desktop's own chooser has no custom colour slots of ours.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    });
}

std::optional<TileFont> QtDialogs::chooseFont(const TileFont& font)
{
    FontChooserDialog dialog(font, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenFont();
}

std::optional<FileChoice> QtDialogs::chooseSaveFile(const FileChooser& chooser) { return chooseFile(chooser, true); }

std::optional<FileChoice> QtDialogs::chooseOpenFile(const FileChooser& chooser) { return chooseFile(chooser, false); }

std::optional<FileChoice> QtDialogs::chooseFile(const FileChooser& chooser, bool save)
{
    QFileDialog dialog(parent_);
    setUpFileDialog(dialog, chooser, save);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Done before the result is looked at, so a cancelled chooser hands activation back too.
    giveBackActivation();
    // An accepted dialog with no file selected is treated as cancelled.
    if (!accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileChoiceOf(dialog, chooser);
}

void QtDialogs::giveBackActivation()
{
    // Once the chooser is gone, the window is the active one again (not every desktop makes it
    // so): the focus it gives its control is a real one, told to a reader, and Tab moves it
    // with a visible frame, instead of only marking which control would have it.
    if (parent_ && parent_->isVisible())
        parent_->activateWindow();
}

} // namespace pelvoran
