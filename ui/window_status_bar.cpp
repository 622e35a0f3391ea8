/*
 * Keeps three counts in permanent labels that show() rewrites together, and passes short notes to
 * the bar's own message area.
 */
#include "ui/window_status_bar.h"

#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>

namespace pelvoran {

WindowStatusBar::WindowStatusBar(QStatusBar& bar) : bar_(bar)
{
    tileCountLabel = new QLabel(&bar);
    stripSizeLabel = new QLabel(&bar);
    selectionLabel = new QLabel(&bar);
    // A temporary message does not cover permanent widgets, so the counts stay readable during a
    // note.
    for (QLabel* label : {tileCountLabel, stripSizeLabel, selectionLabel})
        bar.addPermanentWidget(label);
    bar.setSizeGripEnabled(true);
    // The grip that sizes the window is a control a reader meets too.
    if (auto* grip = bar.findChild<QSizeGrip*>())
        grip->setAccessibleName(QStringLiteral("ウィンドウのサイズ変更"));
    bar.setFixedHeight(kHeight);
    // Comes after the labels are created, because show() writes through their pointers unchecked.
    show(0, 0, 0, 0);
}

void WindowStatusBar::show(int tiles, int stripWidth, int stripHeight, int selected)
{
    tileCountLabel->setText(QStringLiteral("文字数: %1").arg(tiles));
    stripSizeLabel->setText(QStringLiteral("画像: %1 x %2 ピクセル").arg(stripWidth).arg(stripHeight));
    selectionLabel->setText(QStringLiteral("選択: %1").arg(selected));
}

// The timeout is in milliseconds: the note clears after five seconds.
void WindowStatusBar::note(const QString& text) { bar_.showMessage(text, 5000); }

} // namespace pelvoran
