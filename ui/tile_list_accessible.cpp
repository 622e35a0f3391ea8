/*
 * Presents the list view and its rows to assistive technology. The factory makes one
 * TileListAccessible for a view, and its child() makes a TileRowAccessible when a row is first
 * asked for, registers it with Qt and remembers its id by row number. Structural changes of the
 * model discard the remembered rows, and later queries make new ones. Row focus is reported both
 * by the row's state and by events sent when the list gains or loses the focus.
 */
#include "ui/tile_list_accessible.h"

#include "ui/tile_list_view.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace pelvoran {
namespace {

// One row of the list. It has no QObject of its own and stores no text or geometry: both are
// fetched from the model and the view at each call.
class TileRowAccessible final : public QAccessibleInterface {
public:
    TileRowAccessible(TileListView* view, const QModelIndex& index) : view_(view), index_(index) {}

    // A client may still hold a row after its tile or the whole view is gone, so the methods that
    // read the view check this first.
    bool isValid() const override { return view_ && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Asks Qt for the view's registered interface, which is the object that indexOfChild compares
    // with `this`.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    int row() const { return index_.row(); }

    QString text(QAccessible::Text t) const override
    {
        // The name is the one text a row has; other kinds of text are answered with an empty
        // string.
        if (t != QAccessible::Name || !isValid())
            return {};
        return index_.data(Qt::AccessibleTextRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect is relative to the viewport, while accessibility clients expect screen
        // coordinates.
        QRect r = view_->visualRect(index_);
        r.translate(view_->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = view_->selectionModel()->isSelected(index_);
        // The current row is focused only while the list has the focus; elsewhere it is just
        // the selected row.
        s.focused = view_->hasFocus() && view_->currentIndex() == QModelIndex(index_);
        // A row scrolled out of the viewport still exists and can be reached, but is marked as not
        // on screen.
        if (!view_->viewport()->rect().intersects(view_->visualRect(index_)))
            s.invisible = s.offscreen = true;
        return s;
    }

private:
    // Becomes null when the view is destroyed. Together with the persistent index, which turns
    // invalid when its row is removed, it lets isValid() notice both losses.
    QPointer<TileListView> view_;
    QPersistentModelIndex index_;
};

class TileListAccessible final : public QAccessibleWidget {
public:
    explicit TileListAccessible(TileListView* view) : QAccessibleWidget(view, QAccessible::List)
    {
        // The row interfaces stand for row numbers: any change of the rows makes new ones.
        QAbstractItemModel* model = view->model();
        // This class is no QObject, so the connections need a context object. They end when it is
        // destroyed, and the lambdas cannot run on a deleted `this`. The view must already have
        // its model, since one set later would not be watched.
        watcher_ = std::make_unique<QObject>();
        QObject::connect(model, &QAbstractItemModel::modelReset, watcher_.get(), [this] { forgetRows(); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, watcher_.get(), [this] { forgetRows(); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, watcher_.get(), [this] { forgetRows(); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, watcher_.get(), [this] { forgetRows(); });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, watcher_.get(), [this] { forgetRows(); });
        view->installEventFilter(&focusWatcher_);
    }

    ~TileListAccessible() override { forgetRows(); }

    // The cast holds because the constructor accepts nothing but a TileListView.
    TileListView* view() const { return static_cast<TileListView*>(widget()); }

    int childCount() const override { return view()->model()->rowCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A remembered id may no longer lead to an interface. The lookup then gives null, and a
        // new row replaces the old entry.
        if (const auto known = rows_.constFind(index); known != rows_.constEnd()) {
            if (QAccessibleInterface* row = QAccessible::accessibleInterface(*known))
                return row;
        }
        auto* row = new TileRowAccessible(view(), view()->model()->index(index, 0));
        // Registering hands the object over to Qt's cache; the id is kept so that forgetRows can
        // have it deleted.
        rows_.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // These tests come before the cast below: a list item whose parent is this object is one
        // of the rows made in child().
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
            return -1;
        const int row = static_cast<const TileRowAccessible*>(child)->row();
        return row >= 0 && row < childCount() ? row : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The reverse of the mapping in rect(): screen to viewport. A point below the last row
        // hits no index and gives null.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // Without the keyboard focus there is no focused child, even though a current row remains;
        // this agrees with the row's own state().
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    // Tells assistive technology that the current row gains or loses the focus with the list.
    class FocusWatcher final : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
                auto* view = static_cast<TileListView*>(watched);
                if (view->currentIndex().isValid()) {
                    QAccessible::State changed;
                    // Marks which flag changed, not its new value, so gaining and losing the focus
                    // are announced alike.
                    changed.focused = true;
                    QAccessibleStateChangeEvent stateEvent(view, changed);
                    // Directs the event at the row instead of the list, with the same numbering as
                    // child().
                    stateEvent.setChild(view->currentIndex().row());
                    QAccessible::updateAccessibility(&stateEvent);
                }
            }
            // The event is only observed; returning true would keep it from the view.
            return false;
        }
    };

    void forgetRows() const
    {
        // Deleting by id destroys the interface and removes it from Qt's cache. The hash is
        // cleared afterwards so that no dead id is used again.
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

    // Mutable because child() is const in Qt's interface but fills this cache.
    mutable QHash<int, QAccessible::Id> rows_;
    std::unique_ptr<QObject> watcher_;
    FocusWatcher focusWatcher_;
};

} // namespace

QAccessibleInterface* tileListAccessibleFactory(const QString& className, QObject* object)
{
    // Null for other classes lets Qt go on to its other factories.
    if (className == QLatin1String(TileListView::staticMetaObject.className()) && object && object->isWidgetType())
        return new TileListAccessible(static_cast<TileListView*>(object));
    return nullptr;
}

} // namespace pelvoran
