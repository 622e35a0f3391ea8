// The keyboard's reach: an edit menu item for every command that otherwise only a button
// starts, and the keys of the tile list.
#include "ui/main_window.h"

#include "ui/tile_list_view.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pelvoran {

void MainWindow::buildCommandItems()
{
    // Each item starts what its button starts; the buttons keep their captions.
    editMenu->addSeparator();
    addAct = editMenu->addAction(QStringLiteral("追加(&A)"), addButton, &QPushButton::click);
    insertAct = editMenu->addAction(QStringLiteral("挿入(&I)"), insertButton, &QPushButton::click);
    deleteAct = editMenu->addAction(QStringLiteral("削除(&K)"), deleteButton, &QPushButton::click);
    editMenu->addSeparator();
    fillColorAct = editMenu->addAction(QStringLiteral("塗りの色(&F)..."), fillColorButton, &QPushButton::click);
    textColorAct = editMenu->addAction(QStringLiteral("文字の色(&M)..."), textColorButton, &QPushButton::click);
    frameColorAct = editMenu->addAction(QStringLiteral("枠の色(&W)..."), frameColorButton, &QPushButton::click);
    fontAct = editMenu->addAction(QStringLiteral("フォント設定(&O)..."), fontButton, &QPushButton::click);
    backgroundColorAct =
        editMenu->addAction(QStringLiteral("背景色変更(&B)..."), backgroundColorButton, &QPushButton::click);
    refreshAct = editMenu->addAction(QStringLiteral("画像更新(&G)"), refreshButton, &QPushButton::click);
    // Insert and Delete are greyed out with their buttons while no row is selected.
    connect(editMenu, &QMenu::aboutToShow, this, [this] {
        insertAct->setEnabled(insertButton->isEnabled());
        deleteAct->setEnabled(deleteButton->isEnabled());
    });
}

void MainWindow::setUpListKeys()
{
    // Return (or Enter) in the list loads the selected tile into the editing controls, as a
    // double click does.
    auto* loadKey = new QAction(tileList);
    loadKey->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    loadKey->setShortcutContext(Qt::WidgetShortcut);
    connect(loadKey, &QAction::triggered, this, &MainWindow::loadSelectedTile);
    tileList->addAction(loadKey);
}

} // namespace pelvoran
