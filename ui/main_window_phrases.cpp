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

std::vector<int> MainWindow::selectedTileRows() const { return tiles_->tileList()->selectedRows(); }

std::optional<MainWindow::PhraseAndStyle> MainWindow::takePhraseForNewTiles()
{
    // Blanks and line breaks make no tile, so neither is refused here.
    PhraseSplit split = splitPhrase(editor_->textBox()->text().toStdString());
    if (split.unrepresentable) {
        dialogs_.showMessage(QString::fromStdString(messages::tileTextNotCp932(*split.unrepresentable)));
        return std::nullopt;
    }
    if (split.tileTexts.empty())
        return std::nullopt;
    std::optional<CurrentStyle> style = currentStyle();
    if (!style)
        return std::nullopt;
    takeSettingsFromControls();
    // As after Add: the box's typing history ends with the tiles.
    editor_->textBox()->setText(QString());
    return PhraseAndStyle{std::move(split.tileTexts), *style};
}

void MainWindow::addPhrase()
{
    runRecorded(command_name::addPhrase, Replay::RenderAndRepaint, [this] {
        const std::optional<PhraseAndStyle> phrase = takePhraseForNewTiles();
        if (!phrase)
            return;
        for (std::size_t i = 0; i < phrase->tileTexts.size(); ++i)
            tiles_->model().aboutToAppend();
        addPhraseTiles(workspace, phrase->style, phrase->tileTexts, *preview_);
        previewPane_->previewArea()->ensureStripColumnVisible(previewPane_->previewArea()->stripWidth() - 1);
    });
}

void MainWindow::insertPhrase()
{
    runRecorded(command_name::insertPhrase, Replay::RenderAndRepaint, [this] {
        const int selected = tiles_->tileList()->selectedRow();
        if (selected == -1)
            return;
        const std::optional<PhraseAndStyle> phrase = takePhraseForNewTiles();
        if (!phrase)
            return;
        // Each announcement moves the selection on by one row: the selected tile stays selected.
        for (std::size_t i = 0; i < phrase->tileTexts.size(); ++i)
            tiles_->model().aboutToInsert(selected + static_cast<int>(i));
        insertPhraseTiles(workspace, selected, phrase->style, phrase->tileTexts, *preview_);
    });
}

void MainWindow::copyStyle()
{
    runCommand([this] {
        const int selected = tiles_->tileList()->currentRow();
        if (selected == -1)
            return;
        copiedStyle_ = CurrentStyle::ofTile(workspace.document, selected);
        updateEditActions();
    });
}

void MainWindow::pasteStyle()
{
    if (!copiedStyle_)
        return;
    runRecorded(command_name::pasteStyle, Replay::RenderAndRepaint, [this] {
        showTileStyleInControls(*copiedStyle_);
        const std::vector<int> rows = selectedTileRows();
        if (rows.empty())
            return;
        takeSettingsFromControls();
        pasteStyleOnTiles(workspace, rows, *copiedStyle_, *preview_);
        tiles_->tileList()->viewport()->update();
    });
}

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
