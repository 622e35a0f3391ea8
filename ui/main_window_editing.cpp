// Editing beyond the tile operations: the edit menu, undo and redo, a tile back into the
// editing controls, replacing and moving tiles, copying the strip, and the keys of editing.
#include "ui/main_window.h"

#include "document/cp932.h"
#include "files/svg_file.h"
#include "ui/edit_history.h"
#include "ui/editing_keys.h"
#include "ui/file_drop.h"
#include "ui/qt_color.h"
#include "ui/recent_files.h"
#include "ui/surface_image.h"
#include "ui/tile_list_model.h"
#include "ui/tile_list_view.h"
#include "ui/window_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

namespace pelvoran {
namespace {

// "元に戻す: 追加(&U)": the command's name in the item, the mnemonic at its end.
QString itemText(const QString& verb, const QString& mnemonic, const QString& commandName)
{
    if (commandName.isEmpty())
        return verb + QStringLiteral("(&") + mnemonic + QLatin1Char(')');
    return verb + QStringLiteral(": ") + QString(commandName).replace(QLatin1Char('&'), QStringLiteral("&&"))
           + QStringLiteral("(&") + mnemonic + QLatin1Char(')');
}

} // namespace

void MainWindow::buildEditMenu()
{
    editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    undoAct = editMenu->addAction(itemText(QStringLiteral("元に戻す"), QStringLiteral("U"), QString()), this,
                                  [this] { undoClick(); });
    undoAct->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    redoAct = editMenu->addAction(itemText(QStringLiteral("やり直し"), QStringLiteral("R"), QString()), this,
                                  [this] { redoClick(); });
    redoAct->setShortcuts({QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z),
                           QKeySequence(Qt::ControlModifier | Qt::Key_Y)});
    editMenu->addSeparator();
    loadTileAct = editMenu->addAction(QStringLiteral("選択した文字を編集に取り込む"), this, [this] { loadSelectedTile(); });
    replaceTileAct = editMenu->addAction(QStringLiteral("選択した文字を置き換え(&P)"), this,
                                         [this] { replaceSelectedTile(); });
    moveUpAct = editMenu->addAction(QStringLiteral("上へ移動"), this, [this] { moveSelectedTile(-1); });
    moveUpAct->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Up));
    moveDownAct = editMenu->addAction(QStringLiteral("下へ移動"), this, [this] { moveSelectedTile(1); });
    moveDownAct->setShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Down));
    editMenu->addSeparator();
    copyImageAct = editMenu->addAction(QStringLiteral("画像をコピー(&C)"), this, [this] { copyImage(); });
    connect(editMenu, &QMenu::aboutToShow, this, [this] {
        copyImageAct->setEnabled(!surfaceImage(workspace.renderer.resultBitmap()).isNull());
    });
}

void MainWindow::setUpEditing()
{
    history_ = std::make_unique<EditHistory>(
        [this] { return editState(); },
        [this](const EditState& state, Replay replay) { restoreEditState(state, replay); }, workspace.modified);
    recentFiles_ = std::make_unique<RecentFiles>();
    fillRecentFilesMenu();

    New1->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_N));
    Open1->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_O));
    Save1->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S));
    Save2->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_E));

    auto* keys = new EditingKeyPriority(this);
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        keys->watch(box);
    keys->watch(ComboBox1);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    // A finished edit of a settings box is one undoable step.
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6})
        connect(box, &QLineEdit::editingFinished, this, [this] { history_->recordBoxEdits(); });

    auto* deleteKey = new QAction(ListBox1);
    deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteKey, &QAction::triggered, this, [this] { Button6Click(); });
    ListBox1->addAction(deleteKey);
    connect(ListBox1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        ListBox1->selectRow(index.row());
        loadSelectedTile();
    });
    connect(ListBox1, &TileListView::rowMoveRequested, this,
            [this](int from, int to) { moveTile(from, to, command_name::move); });

    auto* drops = new FileDropCatcher([this](const QList<QUrl>& urls) { openDroppedFiles(urls); }, this);
    drops->watch(this);
    for (QWidget* target : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                                                           ListBox1->viewport()})
        drops->watch(target);

    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateEditActions(); });
    connect(ListBox1->model(), &QAbstractItemModel::modelReset, this, [this] { updateEditActions(); });
    connect(ListBox1->model(), &QAbstractItemModel::rowsMoved, this, [this] { updateEditActions(); });
    connect(ListBox1->model(), &QAbstractItemModel::rowsInserted, this, [this] { updateEditActions(); });
    connect(ListBox1->model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateEditActions(); });
    connect(&history_->stack(), &QUndoStack::indexChanged, this, [this] { updateEditActions(); });
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, [this] { updateEditActions(); });
    updateEditActions();
}

void MainWindow::tearDownEditing()
{
    for (QObject* sender : std::initializer_list<QObject*>{Edit1, Edit3, Edit4, Edit5, Edit6, ListBox1,
                                                          ListBox1->model(), ListBox1->selectionModel(),
                                                          &history_->stack()})
        disconnect(sender, nullptr, this, nullptr);
}

void MainWindow::updateEditActions()
{
    const int selected = ListBox1->selectedRow();
    const int tiles = ListBox1->model()->rowCount();
    Button7->setEnabled(selected != -1);
    Button6->setEnabled(selected != -1);
    loadTileAct->setEnabled(selected != -1);
    replaceTileAct->setEnabled(selected != -1);
    moveUpAct->setEnabled(selected > 0);
    moveDownAct->setEnabled(selected != -1 && selected + 1 < tiles);
    if (!history_)
        return;
    const QUndoStack& stack = history_->stack();
    undoAct->setEnabled(stack.canUndo());
    undoAct->setText(itemText(QStringLiteral("元に戻す"), QStringLiteral("U"), stack.canUndo() ? stack.undoText() : QString()));
    redoAct->setEnabled(stack.canRedo());
    redoAct->setText(itemText(QStringLiteral("やり直し"), QStringLiteral("R"), stack.canRedo() ? stack.redoText() : QString()));
}

EditState MainWindow::editState() const
{
    EditState state;
    state.document = workspace.document;
    state.settingsBoxes = {Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text()};
    state.backgroundColor = ColorDialog4.color;
    state.selectedRow = ListBox1->selectedRow();
    return state;
}

void MainWindow::restoreEditState(const EditState& state, Replay replay)
{
    // A settings step leaves the tiles as they are, and the list where it was scrolled.
    if (!(workspace.document == state.document)) {
        workspace.document = state.document;
        tileListModel_->documentReplaced();
    }
    QLineEdit* const boxes[] = {Edit3, Edit4, Edit5, Edit6};
    for (size_t i = 0; i < state.settingsBoxes.size(); ++i)
        boxes[i]->setText(state.settingsBoxes[i]);
    ColorDialog4.color = state.backgroundColor;
    workspace.settings.backgroundColor = state.backgroundColor;
    if (state.selectedRow >= 0 && state.selectedRow < workspace.document.tileCount())
        ListBox1->selectRow(state.selectedRow);
    else
        ListBox1->clearSelectedRow();
    runCommand([this, replay] {
        takeSettingsFromControls();
        if (replay == Replay::RenderAndRepaint)
            workspace.render(*preview_);
        if (replay != Replay::Nothing)
            PaintBox1Paint();
    });
    updateEditActions();
}

void MainWindow::runRecorded(const QString& name, Replay replay, const std::function<void()>& command)
{
    history_->recordBoxEdits();
    const EditState before = editState();
    bool finished = false;
    runCommand([&] {
        command();
        finished = true;
    });
    // A failed command's steps stay done but are no step of their own: Modified is not set.
    if (finished)
        history_->record(name, replay, before);
    updateEditActions();
}

bool MainWindow::confirmDiscard()
{
    return !workspace.modified
           || dialogs_.askYesNo(QStringLiteral("未保存のデータがあります。消去されますがよろしいでしょうか？"));
}

void MainWindow::undoClick() { history_->undo(); }

void MainWindow::redoClick() { history_->redo(); }

void MainWindow::loadSelectedTile()
{
    runCommand([this] {
        const int selected = ListBox1->selectedRow();
        if (selected == -1)
            return;
        const CurrentStyle style = CurrentStyle::ofTile(workspace.document, selected);
        Edit1->setText(qStringOfCp932(style.text));
        Edit2->setText(qStringOfCp932(style.height));
        CheckBox1->setChecked(style.invert);
        // The style colours live in their choosers, which the controls show.
        ColorDialog1.color = style.fillColor;
        ColorDialog2.color = style.textColor;
        ColorDialog3.color = style.frameColor;
        showStyleColors();
        if (style.shape >= 0 && style.shape < ComboBox1->count())
            ComboBox1->setCurrentIndex(style.shape);
        (style.vAlign == 1 ? RadioButton1 : style.vAlign == 2 ? RadioButton2 : RadioButton3)->setChecked(true);
    });
}

void MainWindow::replaceSelectedTile()
{
    runRecorded(command_name::replace, Replay::RenderAndRepaint, [this] {
        const int selected = ListBox1->selectedRow();
        if (selected == -1)
            return;
        const std::optional<CurrentStyle> style = styleForNewTile();
        if (!style)
            return;
        takeSettingsFromControls();
        Edit1->setText(QString());
        workspace.replaceTile(selected, *style, *preview_);
        ListBox1->viewport()->update();
    });
}

void MainWindow::moveSelectedTile(int step)
{
    const int from = ListBox1->selectedRow();
    const int to = from + step;
    if (from == -1 || to < 0 || to >= workspace.document.tileCount())
        return;
    moveTile(from, to, step < 0 ? command_name::moveUp : command_name::moveDown);
}

void MainWindow::moveTile(int from, int to, const QString& commandName)
{
    if (from == to || from < 0 || to < 0 || from >= workspace.document.tileCount()
        || to >= workspace.document.tileCount())
        return;
    runRecorded(commandName, Replay::RenderAndRepaint, [this, from, to] {
        takeSettingsFromControls();
        // The list moves the row, and with it the selection, before the render repaints it.
        tileListModel_->aboutToMove(from, to);
        workspace.moveTile(from, to, *preview_);
    });
}

void MainWindow::copyImage()
{
    runCommand([this] {
        const StripRenderer& renderer = workspace.renderer;
        const QImage image = surfaceImage(renderer.resultBitmap()).copy();
        if (image.isNull())
            return;
        auto data = std::make_unique<QMimeData>();
        data->setImageData(image);
        std::string svg;
        for (const std::string& line : svgDocumentLines(renderer.svgLines(), renderer.imageWidth(), renderer.imageHeight()))
            svg += line + "\r\n";
        data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
        QGuiApplication::clipboard()->setMimeData(data.release());
    });
}

} // namespace pelvoran
