// Files dragged onto the window from a file manager. The drag is taken over every watched
// widget (a text box would take the path as text, the tile list would refuse it), and the
// dropped addresses are handed on once the drop is over, so that no question is asked while
// the file manager waits for the drop to end.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

class QWidget;

namespace pelvoran {

class FileDropCatcher final : public QObject {
public:
    FileDropCatcher(std::function<void(const QList<QUrl>&)> dropped, QObject* parent);

    // Makes `widget` take file drags.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QList<QUrl>&)> dropped_;
};

} // namespace pelvoran
