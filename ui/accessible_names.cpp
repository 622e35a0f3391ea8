// What a screen reader says for each control: the text boxes after their labels, the colour
// buttons by the colour they choose with the colour itself as the description, the preview as
// a picture whose description tells the strip's size, tile count and selected tile.
#include "ui/main_window.h"

#include "document/cp932.h"
#include "ui/bevel_panel.h"
#include "ui/control_makers.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/spoken_texts.h"
#include "ui/tile_list_view.h"
#include "ui/window_accessible.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {

void MainWindow::nameControlsForReaders()
{
    // Each box after its label; the label names the box as its buddy too.
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {tileListHeading, tileList},
    };
    for (const auto& [label, control] : labelled)
        label->setBuddy(control);
    // The colour buttons are named by their commands (command_table.cpp).
    const std::pair<QWidget*, const char*> names[] = {
        {tileList, "文字一覧"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    editor_->nameForReaders();

    for (QWidget* decoration : std::initializer_list<QWidget*>{tileListRule})
        markDecorative(decoration);
    previewPane_->nameForReaders();
    general_->nameForReaders();

    connect(tileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::describePreview);
    describeStyleColors();
    describePreview();
}

void MainWindow::describeStyleColors()
{
    setDescription(editor_->fillColorButton(), spokenColor(fillColorChooser.color));
    setDescription(editor_->textColorButton(), spokenColor(textColorChooser.color));
    setDescription(editor_->frameColorButton(), spokenColor(frameColorChooser.color));
    setDescription(editor_->styleSample(), QStringLiteral("塗りの色 %1、枠の色 %2")
                                    .arg(spokenColor(fillColorChooser.color), spokenColor(frameColorChooser.color)));
}

void MainWindow::describePreview()
{
    setDescription(previewPane_->previewArea(), spokenPreview(previewPane_->previewArea()->stripWidth(), previewPane_->previewArea()->stripHeight(),
                                              workspace.document, tileList->selectedRow()));
    general_->describe(qStringOfCp932(workspace.tileFont.name), spokenColor(workspace.settings.backgroundColor));
}

} // namespace pelvoran
