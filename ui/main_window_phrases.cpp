// Commands over several tiles: a phrase split into tiles of the next tile's style (added, or
// inserted before the selected row), and a tile's style copied and pasted onto the selected
// tiles and into the editing controls.
#include "ui/main_window.h"

#include "commands/phrase_commands.h"
#include "document/messages.h"
#include "document/phrase_split.h"
#include "document/tile_shape.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace pelvoran {

void MainWindow::showTileStyleInControls(const CurrentStyle& style)
{
    editor_->heightBox()->setText(qStringOfCp932(style.height));
    editor_->invertBox()->setChecked(style.invert);
    // The style colours live in their choosers, which the controls show.
    fillColorChooser.color = style.fillColor;
    textColorChooser.color = style.textColor;
    frameColorChooser.color = style.frameColor;
    showStyleColors();
    if (style.shape >= 0 && style.shape < editor_->shapeBox()->count())
        editor_->shapeBox()->setCurrentIndex(style.shape);
    const TilePosition position = tilePositionOf(style.vAlign);
    (position == TilePosition::Top ? editor_->topButton() : position == TilePosition::Centre ? editor_->middleButton() : editor_->bottomButton())
        ->setChecked(true);
}

} // namespace pelvoran
