// The colour choosers: what each holds at start-up, and choosing a colour that the chooser
// then remembers.
#include "ui/main_window.h"


namespace pelvoran {
void MainWindow::setUpChoosers()
{
    fillColorChooser.color = kWhite;
    textColorChooser.color = kStartTextColor;
    frameColorChooser.color = kStartTextColor;
    backgroundColorChooser.color = kWhite;
    showStyleColors();
    workspace.settings.backgroundColor = backgroundColorChooser.color;
    workspace.modified = false;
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

} // namespace pelvoran
