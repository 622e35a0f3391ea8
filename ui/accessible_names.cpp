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
    // Each panel names its own controls; the colour buttons are named by their commands
    // (command_table.cpp).
    editor_->nameForReaders();
    tiles_->nameForReaders();
    previewPane_->nameForReaders();
    general_->nameForReaders();

    connect(tiles_->tileList()->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::describePreview);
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
                                              workspace.document, tiles_->tileList()->selectedRow()));
    general_->describe(qStringOfCp932(workspace.tileFont.name), spokenColor(workspace.settings.backgroundColor));
}

} // namespace pelvoran
