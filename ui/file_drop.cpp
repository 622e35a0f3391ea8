/*
 * Event filter that accepts URL drags on the watched widgets and queues the dropped list for the
 * callback.
 */
#include "ui/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace pelvoran {

FileDropCatcher::FileDropCatcher(std::function<void(const QList<QUrl>&)> dropped, QObject* parent)
    : QObject(parent), dropped_(std::move(dropped))
{
}

void FileDropCatcher::watch(QWidget* widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDropCatcher::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        // The URLs are copied now, since the mime data does not outlive the event; the queued call
        // is discarded if this object dies first.
        QMetaObject::invokeMethod(
            this, [this, urls = drop->mimeData()->urls()] { dropped_(urls); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

} // namespace pelvoran
