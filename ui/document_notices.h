// What the window tells the controllers that follow the document (recovery): the document
// changed, or it became saved or unsaved. The window's end, as the user asked, is the
// controllers' own end.
#pragma once

#include <QObject>

namespace pelvoran {

class DocumentNotices final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A step was done, undone or redone; New and Open are steps too.
    void changed();
    // A save made the document saved, or an undo or redo left the saved state or came back to it.
    void savedChanged();
};

} // namespace pelvoran
