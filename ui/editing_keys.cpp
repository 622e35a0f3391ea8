/*
 * Decides at the ShortcutOverride event whether a key goes to the watched control or to the
 * window's shortcuts. The small predicates compare key combinations, and the filter answers by
 * accepting or ignoring the event; what it does not claim reaches the control as usual.
 */
#include "ui/editing_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace pelvoran {
namespace {

bool isUndoKey(QKeyCombination key) { return key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z); }

bool isRedoKey(QKeyCombination key)
{
    return key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
           || key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// The file commands' keys; a text box on X11 would take Ctrl+E as "to the end of the line".
bool isFileCommandKey(QKeyCombination key)
{
    // Equality rules out further modifiers: Ctrl+Shift+S is no file command here.
    if (key.keyboardModifiers() != Qt::ControlModifier)
        return false;
    const Qt::Key k = key.key();
    return k == Qt::Key_N || k == Qt::Key_O || k == Qt::Key_S || k == Qt::Key_E;
}

bool isMoveKey(QKeyCombination key)
{
    return key == QKeyCombination(Qt::AltModifier, Qt::Key_Up) || key == QKeyCombination(Qt::AltModifier, Qt::Key_Down);
}

} // namespace

void EditingKeyPriority::watch(QLineEdit* box) { box->installEventFilter(this); }
void EditingKeyPriority::watch(QComboBox* list) { list->installEventFilter(this); }

bool EditingKeyPriority::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut runs only when the focus widget leaves its ShortcutOverride event unaccepted.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        const bool toWindow = (isUndoKey(combination) && !box->isUndoAvailable())
                              || (isRedoKey(combination) && !box->isRedoAvailable())
                              || isFileCommandKey(combination);
        if (toWindow) {
            // Both steps are needed: returning true keeps the event from the box, which could
            // accept it, and ignore leaves it unaccepted for the shortcut. Ctrl+Z in a box with
            // nothing to undo goes this way.
            key->ignore();
            return true;
        }
        return false;
    }
    if (qobject_cast<QComboBox*>(watched) && isMoveKey(combination)) {
        // Once accepted, the key comes back to the list as an ordinary key press.
        key->accept();
        return true;
    }
    return false;
}

} // namespace pelvoran
