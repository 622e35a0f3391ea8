// The window's choosers: what each holds at start-up, choosing a file or a colour that the
// chooser then remembers, and the question before unsaved data is lost.
#include "ui/main_window.h"

#include "document/messages.h"
#include "ui/edit_history.h"

namespace pelvoran {
namespace {

const QList<FileFilter> kProjectFilters = {
    {QStringLiteral("Pelvoranデータ (*.pvd)"), QStringLiteral("*.pvd")},
    {QStringLiteral("全てのファイル"), QStringLiteral("*.*")},
};

} // namespace

void MainWindow::setUpChoosers()
{
    fillColorChooser.color = kWhite;
    textColorChooser.color = kStartTextColor;
    frameColorChooser.color = kStartTextColor;
    backgroundColorChooser.color = kWhite;
    projectSaveChooser = FileChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1};
    projectOpenChooser = FileChooser{kProjectFilters, QStringLiteral("csv"), QString(), 1};
    showStyleColors();
    workspace.settings.backgroundColor = backgroundColorChooser.color;
    workspace.modified = false;
}

std::optional<FileChoice> MainWindow::chooseFile(FileChooser& chooser, FileUse use, const FileChooser& shown)
{
    std::optional<FileChoice> choice = use == FileUse::Open ? dialogs_.chooseOpenFile(shown) : dialogs_.chooseSaveFile(shown);
    if (choice)
        chooser.keep(*choice);
    return choice;
}

std::optional<ColorChoice> MainWindow::chooseColor(ColorChooser& chooser)
{
    std::optional<ColorChoice> choice = dialogs_.chooseColor(chooser);
    if (choice) {
        chooser.color = choice->color;
        chooser.customColors = choice->customColors;
    }
    return choice;
}

bool MainWindow::askBeforeLosingData(const QString& question)
{
    // A settings box edited a moment ago is unsaved data too.
    history_->recordBoxEdits();
    if (!workspace.modified)
        return true;
    switch (dialogs_.askYesNoOrSave(question)) {
    case UnsavedAnswer::Yes: return true;
    // Saved, the command goes on; a cancelled or failed save cancels it.
    case UnsavedAnswer::Save: return saveInPlaceOrChoose();
    case UnsavedAnswer::No: break;
    }
    return false;
}

bool MainWindow::confirmDiscard()
{
    return askBeforeLosingData(QString::fromUtf8(messages::kDiscardUnsavedData));
}

bool MainWindow::mayClose() { return askBeforeLosingData(QString::fromUtf8(messages::kQuitWithUnsavedData)); }

} // namespace pelvoran
