// Where a key goes when a control's own keys meet the window's menus: each key's priority is
// its command's row in the command table. A text box keeps undo and redo while it has typing
// of its own to undo or redo; with none, the keys undo and redo the window's commands. The
// file commands' keys always start them. The shape list keeps the keys that open its list.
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
