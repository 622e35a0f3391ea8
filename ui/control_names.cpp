// The document's names of the window's controls and choosers, beside the names the code gives
// them by role. Each control carries the document's name as its object name, so a test can find
// it with findChild; the menus and their items take theirs from the command table
// (command_table.cpp, window_commands.cpp).
//
// The choosers are no objects; the document calls them:
//   fillColorChooser ColorDialog1, textColorChooser ColorDialog2, frameColorChooser
//   ColorDialog3, backgroundColorChooser ColorDialog4, projectSaveChooser SaveDialog1,
//   projectOpenChooser OpenDialog1, the image export's chooser (image_export_controller.h) SaveDialog2, the font chooser FontDialog1.
// And the handlers: addTile Button1Click, insertTile Button7Click, deleteTile Button6Click,
//   chooseFillColor Button2Click, chooseTextColor Button3Click, chooseFrameColor Button8Click,
//   chooseBackgroundColor Button9Click, chooseFont Button4Click, refresh Button5Click,
//   newDocument New1Click, openProject Open1Click, saveProject Save1Click, exportImage
//   Save2Click, chooseNoAntialias N3Click, chooseAntialias2x2 N4px1Click, chooseAntialias4x4
//   N16px1Click, setUpChoosers FormCreate, mayClose FormCloseQuery, paintPreview
//   PaintBox1Paint, drawTileRow ListBox1DrawItem.
#include "ui/main_window.h"

#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {

void MainWindow::nameControls()
{
    const std::pair<QObject*, const char*> names[] = {
                                                                                                                                                                                                        {exitSeparator_, "N1"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

} // namespace pelvoran
