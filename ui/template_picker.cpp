/*
 * Runs a modal list dialog whose rows follow the order of the given templates, so that the row
 * current on acceptance is also the index of the returned entry.
 */
#include "ui/template_picker.h"

#include "ui/template_controller.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvoran {

std::optional<TemplateEntry> pickTemplate(QWidget* parent, const std::vector<TemplateEntry>& templates, const QString& title)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* list = new QListWidget(&dialog);
    list->setViewMode(QListView::ListMode);
    list->setIconSize(QSize(240, 40));
    list->setAccessibleName(QStringLiteral("テンプレート"));
    for (const TemplateEntry& entry : templates) {
        // Each template is loaded and rendered before the dialog opens; a null picture leaves its
        // row with the name alone.
        const QImage picture = TemplateController::pictureOf(entry.path);
        auto* item = new QListWidgetItem(QString::fromUtf8(entry.name), list);
        if (!picture.isNull()) {
            // The picture at its own size on the left, not stretched.
            QPixmap icon(list->iconSize());
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            // Centred vertically: a picture 30 high starts at y = 5 of the 40. One wider than 240
            // is cut off at the right.
            painter.drawImage(0, (icon.height() - picture.height()) / 2, picture);
            item->setIcon(QIcon(icon));
        }
    }
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(360, 420);
    // The row is -1 when the list is empty, since setCurrentRow(0) then has nothing to select.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return templates[static_cast<std::size_t>(list->currentRow())];
}

} // namespace pelvoran
