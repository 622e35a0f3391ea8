/*
 * Builds the menus and actions from the command table and keeps them in arrays indexed by enum
 * value. The constructor makes every action; linkButtons then ties the rows that name a button to
 * that button, and update sets the enabled state from the window's state. Until linkButtons has
 * run, triggering an action whose row names a button reaches no handler.
 */
#include "ui/window_commands.h"

#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace pelvoran {
namespace {

std::size_t indexOf(auto value) { return static_cast<std::size_t>(value); }

// Key_unknown marks an empty key slot and is skipped; the remaining keys keep the table's order,
// and the first is the one a menu item shows.
QList<QKeySequence> keysOf(const CommandRow& row)
{
    QList<QKeySequence> keys;
    for (const QKeyCombination key : row.keys)
        if (key.key() != Qt::Key_unknown)
            keys.append(QKeySequence(key));
    return keys;
}

Qt::ShortcutContext contextOf(KeyReach reach)
{
    switch (reach) {
    case KeyReach::Window: return Qt::WindowShortcut;
    case KeyReach::TextBox: return Qt::WidgetShortcut;
    case KeyReach::TileList: return Qt::WidgetWithChildrenShortcut;
    case KeyReach::TileListOnly: return Qt::WidgetShortcut;
    }
    return Qt::WindowShortcut;
}

} // namespace

WindowCommands::WindowCommands(MainWindow& window, QMenuBar& bar, QWidget& textBox, QWidget& tileList)
    : QObject(&window), window_(window)
{
    // The menu bar's order; the image settings menu holds the anti-aliasing menu.
    QMenu* file = bar.addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    QMenu* edit = bar.addMenu(QStringLiteral("編集(&E)"));
    QMenu* view = bar.addMenu(QStringLiteral("表示(&V)"));
    imageMenu_ = bar.addMenu(QStringLiteral("画像設定(&G)"));
    imageMenu_->setObjectName(QStringLiteral("G1"));
    QMenu* antialias = imageMenu_->addMenu(QStringLiteral("アンチエイリアス"));
    antialias->setObjectName(QStringLiteral("N2"));
    // The order must match the enum behind row.menu, which indexes this array. The null entry
    // stands for commands without a menu: addItem gives them an action but no menu item.
    menus_ = {nullptr, file, edit, view, antialias, imageMenu_};
    for (auto& group : groups_)
        group = new QActionGroup(this);
    groups_[indexOf(ChoiceGroup::Antialias)]->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const CommandRow& row : commandTable())
        addItem(row, textBox, tileList);
}

void WindowCommands::addItem(const CommandRow& row, QWidget& textBox, QWidget& tileList)
{
    QMenu* menu = menus_[indexOf(row.menu)];
    if (menu && row.separatorBefore)
        separators_[indexOf(row.id)] = menu->addSeparator();
    QAction* action = menu ? menu->addAction(commandCaption(row)) : new QAction(&tileList);
    action->setObjectName(QString::fromLatin1(row.objectName));
    action->setShortcuts(keysOf(row));
    action->setShortcutContext(contextOf(row.reach));
    // A widget-scoped shortcut fires only through a widget the action was added to, so these
    // actions are attached to the text box or the list as well as to their menu.
    if (row.reach == KeyReach::TextBox)
        textBox.addAction(action);
    else if (row.reach != KeyReach::Window)
        tileList.addAction(action);
    if (row.group != ChoiceGroup::None) {
        action->setCheckable(true);
        groups_[indexOf(row.group)]->addAction(action);
        action->setChecked(row.checkedAtStart);
    } else if (row.checkable) {
        action->setCheckable(true);
        action->setChecked(row.checkedAtStart);
    }
    // An item with a button is linked once the button has its name (linkButtons).
    if (!row.button)
        connect(action, &QAction::triggered, this, [this, handler = row.handler] { handler(window_); });
    actions_[indexOf(row.id)] = action;
}

// Call once the buttons in the area have their object names, because they are looked up by name.
void WindowCommands::linkButtons(QWidget& area)
{
    for (const CommandRow& row : commandTable()) {
        if (!row.button)
            continue;
        auto* button = area.findChild<QPushButton*>(QString::fromLatin1(row.button));
        Q_ASSERT(button);
        buttons_[indexOf(row.id)] = button;
        connect(button, &QPushButton::clicked, this, [this, handler = row.handler] { handler(window_); });
        // The action clicks the button instead of calling the handler, so menu, shortcut and
        // button all run it exactly once per use.
        connect(action(row.id), &QAction::triggered, button, &QPushButton::click);
        if (row.namesButton)
            button->setAccessibleName(QString::fromUtf8(row.name));
    }
}

void WindowCommands::update(const CommandState& state)
{
    for (const CommandRow& row : commandTable()) {
        if (!row.enabledWhen)
            continue;
        // Action and button get the same state; click() does nothing on a disabled button, so an
        // enabled action would otherwise have no effect.
        const bool enabled = row.enabledWhen(state);
        action(row.id)->setEnabled(enabled);
        if (QPushButton* button = buttons_[indexOf(row.id)])
            button->setEnabled(enabled);
    }
}

} // namespace pelvoran
