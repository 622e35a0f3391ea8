/*
 * Decides, before a shortcut can run, whether a key goes to the focused control or to the window's
 * menus: watch() puts this filter on a box or list, and eventFilter acts on the priority the key's
 * command has.
 */
#include "ui/editing_keys.h"

#include "ui/command_table.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace pelvoran {

void EditingKeyPriority::watch(QLineEdit* box) { box->installEventFilter(this); }
void EditingKeyPriority::watch(QComboBox* list) { list->installEventFilter(this); }

bool EditingKeyPriority::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut runs only when the focus widget leaves its ShortcutOverride event unaccepted.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyPriority priority = keyPriorityOf(key->keyCombination());
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        const bool toWindow = priority == KeyPriority::OverTextBox
                              || (priority == KeyPriority::OverTextBoxWithoutUndo && !box->isUndoAvailable())
                              || (priority == KeyPriority::OverTextBoxWithoutRedo && !box->isRedoAvailable());
        if (toWindow) {
            // Left unaccepted, the key starts the window's shortcut. Returning true keeps the
            // event from the box, which would accept its own editing keys.
            key->ignore();
            return true;
        }
        return false;
    }
    if (qobject_cast<QComboBox*>(watched) && priority == KeyPriority::KeptByShapeList) {
        key->accept();
        return true;
    }
    return false;
}

} // namespace pelvoran
