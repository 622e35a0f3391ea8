// The three message boxes of the window, set up apart from the modal call so that a box can
// be checked without being shown. Every text is shown as plain text: a message may quote a
// file's content or name, which must never be read as markup.
#pragma once

#include <QString>

class QMessageBox;
class QPushButton;

namespace pelvoran {

// Caption "確認", question icon, "はい(&Y)" (the default) and "いいえ(&N)" (also Esc).
// Returns the yes button.
QPushButton* setUpYesNoBox(QMessageBox& box, const QString& question);
// The yes/no confirmation with a third button "保存(&S)" after the two; yes stays the default
// and Esc still answers no.
struct YesNoSaveButtons {
    QPushButton* yes;
    QPushButton* save;
};
YesNoSaveButtons setUpYesNoSaveBox(QMessageBox& box, const QString& question);
// Caption the application title, no icon, one OK button.
void setUpPlainMessageBox(QMessageBox& box, const QString& text);
// The error report: caption the application title, error icon, one OK button.
void setUpErrorBox(QMessageBox& box, const QString& text);

} // namespace pelvoran
