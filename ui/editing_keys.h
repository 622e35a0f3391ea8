// Where a key goes when a control's own keys meet the window's menus. A text box keeps Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y while it has typing of its own to undo or redo; with none, the keys
// undo and redo the window's commands. Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+E always start the file
// commands. The shape list keeps Alt+Up and Alt+Down, which open its list, from the tile moves.
#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

namespace pelvoran {

class EditingKeyPriority final : public QObject {
public:
    explicit EditingKeyPriority(QObject* parent) : QObject(parent) {}

    void watch(QLineEdit* box);
    void watch(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelvoran
