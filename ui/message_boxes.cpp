/*
 * Fills in a QMessageBox passed in by the caller, without running it. The setups share one helper
 * for icon, caption and text, then add their buttons. The caller keeps the box, and learns the
 * answer by comparing the clicked button with the returned pointers.
 */
#include "ui/message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace pelvoran {
namespace {

void setUpBox(QMessageBox& box, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    box.setIcon(icon);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

// "OK" as the box's one button, whatever the translation of the standard button says.
void setOkButton(QMessageBox& box)
{
    // The standard button has to exist first: button() gives null for one the box lacks.
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
}

} // namespace

QPushButton* setUpYesNoBox(QMessageBox& box, const QString& question)
{
    setUpBox(box, QMessageBox::Question, QStringLiteral("確認"), question);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Without this, Esc would depend on how Qt guesses an escape button from the roles.
    box.setEscapeButton(no);
    return yes;
}

YesNoSaveButtons setUpYesNoSaveBox(QMessageBox& box, const QString& question)
{
    QPushButton* yes = setUpYesNoBox(box, question);
    QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    // "No" has no pointer here: it is the answer when neither of these two was clicked.
    return {yes, save};
}

void setUpPlainMessageBox(QMessageBox& box, const QString& text)
{
    setUpBox(box, QMessageBox::NoIcon, QCoreApplication::applicationName(), text);
    setOkButton(box);
}

void setUpErrorBox(QMessageBox& box, const QString& text)
{
    setUpBox(box, QMessageBox::Critical, QCoreApplication::applicationName(), text);
    setOkButton(box);
}

} // namespace pelvoran
