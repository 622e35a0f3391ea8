// The question at start whether to recover the edits that a window no longer running left
// unsaved, set up apart from the modal call so that the box can be checked without being shown.
#pragma once

#include <QString>

class QMessageBox;
class QPushButton;

namespace pelvoran {

// Caption "確認", question icon, "復元(&R)" (the default) and "復元しない(&N)" (also Esc).
// Returns the recover button.
QPushButton* setUpRecoveryBox(QMessageBox& box, const QString& question);

} // namespace pelvoran
