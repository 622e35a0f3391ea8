// The window's menus, items and command keys, built from the command table. Owns the menus'
// actions and the choice groups; it changes only them, the buttons' enabled state and the
// buttons' accessible names, and runs a command only through its row's handler.
#pragma once

#include "ui/command_table.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace pelvoran {

class WindowCommands final : public QObject {
public:
    // Builds the menus into `bar` and the keys onto `textBox` and `tileList`; the items run
    // their rows' handlers on `window`.
    WindowCommands(MainWindow& window, QMenuBar& bar, QWidget& textBox, QWidget& tileList);

    // Links each command to its button, found by object name under `area`: the button's click
    // runs the command and the item clicks the button.
    void linkButtons(QWidget& area);
    // Every row's enabled-when, for its item and its button.
    void update(const CommandState& state);

    QAction* action(CommandId id) const { return actions_[static_cast<std::size_t>(id)]; }
    QMenu* menu(CommandMenu which) const { return menus_[static_cast<std::size_t>(which)]; }
    QMenu* imageMenu() const { return imageMenu_; }
    // The separator an item has before it, or nullptr.
    QAction* separatorBefore(CommandId id) const { return separators_[static_cast<std::size_t>(id)]; }

private:
    void addItem(const CommandRow& row, QWidget& textBox, QWidget& tileList);

    MainWindow& window_;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QAction*, kCommandCount> separators_{};
    std::array<QPushButton*, kCommandCount> buttons_{};
    std::array<QMenu*, kCommandMenuCount> menus_{};
    std::array<class QActionGroup*, 3> groups_{};
    QMenu* imageMenu_ = nullptr;
};

} // namespace pelvoran
