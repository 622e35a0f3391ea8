/*
 * Configures a message box the caller owns and hands back its accepting button, without running
 * the box.
 */
#include "ui/recovery_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace pelvoran {

QPushButton* setUpRecoveryBox(QMessageBox& box, const QString& question)
{
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("確認"));
    // Plain text keeps markup characters in the question from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(question);
    QPushButton* recover = box.addButton(QStringLiteral("復元(&R)"), QMessageBox::AcceptRole);
    QPushButton* decline = box.addButton(QStringLiteral("復元しない(&N)"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.setEscapeButton(decline);
    return recover;
}

} // namespace pelvoran
