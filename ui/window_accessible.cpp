#include "ui/window_accessible.h"

#include "ui/preview_area.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_accessible.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QWidget>

namespace pelvoran {
namespace {

constexpr char kTreePlace[] = "pelvoranAccessibleTreePlace";
constexpr int kDecorative = 1;
constexpr int kTransparent = 2;

int treePlace(const QWidget* widget) { return widget->property(kTreePlace).toInt(); }

// The child widgets that the tree shows in place of `widget`'s own, in child order.
void collectShownChildren(const QWidget* widget, QList<QWidget*>& shown)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child))
            continue;
        if (treePlace(child) == kDecorative)
            continue;
        if (treePlace(child) == kTransparent)
            collectShownChildren(child, shown);
        else
            shown << child;
    }
}

bool hasMarkedChild(const QWidget* widget)
{
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && treePlace(child) != 0)
            return true;
    }
    return false;
}

// The nearest ancestor that the tree shows.
QAccessibleInterface* shownParent(const QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    while (parent && treePlace(parent) == kTransparent)
        parent = parent->parentWidget();
    return QAccessible::queryAccessibleInterface(parent);
}

// A container with marked children: its children as the tree shows them.
class ContainerAccessible final : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* child : shownChildren()) {
            if (child->isVisible() && QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(child);
        }
        return nullptr;
    }

    QAccessibleInterface* parent() const override { return shownParent(widget()); }

private:
    QList<QWidget*> shownChildren() const
    {
        QList<QWidget*> shown;
        collectShownChildren(widget(), shown);
        return shown;
    }
};

// The preview: one picture, without its viewport and scroll bar frames.
class PreviewAccessible final : public QAccessibleWidget {
public:
    explicit PreviewAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return shownParent(widget()); }
};

// A plain rectangle that is not left out (the style sample) is a picture.
class ShapeAccessible final : public QAccessibleWidget {
public:
    explicit ShapeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessibleInterface* parent() const override { return shownParent(widget()); }
};

QAccessibleInterface* windowAccessibleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (QAccessibleInterface* list = tileListAccessibleFactory(className, object))
        return list;
    if (className == QLatin1String(PreviewArea::staticMetaObject.className()))
        return new PreviewAccessible(widget);
    if (className == QLatin1String(ShapeWidget::staticMetaObject.className()))
        return new ShapeAccessible(widget);
    // A plain container with marked children; the first class name asked for is the widget's own.
    if (className == QLatin1String(object->metaObject()->className()) && hasMarkedChild(widget))
        return new ContainerAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void markDecorative(QWidget* widget) { widget->setProperty(kTreePlace, kDecorative); }

void markTransparent(QWidget* widget) { widget->setProperty(kTreePlace, kTransparent); }

} // namespace pelvoran
