/*
 * Shapes the tree that assistive tools see: some widgets are left out, others give their place to
 * their children, and radio buttons are gathered under group nodes. The marking functions store
 * dynamic properties on the widgets, and the factory reads them when Qt asks for an interface.
 * Containers and groups collect their children anew from the widget tree on each call, so they
 * hold no child list that could go stale. Qt caches interfaces, however, so each marking call also
 * drops the ones whose class depends on the mark.
 */
#include "ui/window_accessible.h"

#include "ui/preview_area.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_accessible.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QHash>
#include <QMenu>
#include <QRadioButton>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace pelvoran {
namespace {

constexpr char kTreePlace[] = "pelvoranAccessibleTreePlace";
constexpr char kGroup[] = "pelvoranAccessibleGroup";
// A decorative widget disappears with everything below it; a transparent one disappears alone and
// its children move up to its place. An unmarked widget reads as 0.
constexpr int kDecorative = 1;
constexpr int kTransparent = 2;

// An unset property gives an invalid QVariant, which reads as 0 here and as an empty string in
// groupOf.
int treePlace(const QWidget* widget) { return widget->property(kTreePlace).toInt(); }
QString groupOf(const QWidget* widget) { return widget->property(kGroup).toString(); }

// One child of a container as the tree shows it: a widget, or the group that `widget` is the
// first member of.
struct ShownChild {
    QWidget* widget;
    QString group;
};

// The children that the tree shows in place of `widget`'s own, in child order.
void collectShownChildren(const QWidget* widget, QList<ShownChild>& shown)
{
    // The recursion appends to the same list, so lifted children stand where their panel stood.
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Dialogs and other windows are left out as children, as are the focus frame and the
        // menus, which are parented here without being part of the layout.
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child))
            continue;
        if (treePlace(child) == kDecorative)
            continue;
        if (treePlace(child) == kTransparent) {
            collectShownChildren(child, shown);
            continue;
        }
        // A group is listed once, at its first member: A, r1, r2, B with r1 and r2 in group g
        // gives A, g, B. The check covers the whole list, so members in different transparent
        // panels still share one entry.
        const QString group = groupOf(child);
        if (group.isEmpty())
            shown << ShownChild{child, {}};
        else if (std::none_of(shown.cbegin(), shown.cend(), [&](const ShownChild& c) { return c.group == group; }))
            shown << ShownChild{child, group};
    }
}

// The members of `group` below `container`, through the left-out panels, in child order.
void collectMembers(const QWidget* container, const QString& group, QList<QWidget*>& members)
{
    // Descends through the same transparent panels as collectShownChildren, so the group's node
    // finds the buttons that its entry stands for. Other containers are not entered.
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (treePlace(child) == kTransparent)
            collectMembers(child, group, members);
        else if (groupOf(child) == group)
            members << child;
    }
}

bool hasMarkedChild(const QWidget* widget)
{
    // Looks at direct children only, which is why a mark has to refresh the interface of the
    // direct parent.
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && (treePlace(child) != 0 || !groupOf(child).isEmpty()))
            return true;
    }
    return false;
}

// The nearest ancestor that the tree shows.
QWidget* shownParentWidget(const QWidget* widget)
{
    // The counterpart of the lifting in collectShownChildren: a child shown in place of its panel
    // must name the panel's shown ancestor as parent, or walking up and down the tree would
    // disagree.
    QWidget* parent = widget->parentWidget();
    while (parent && treePlace(parent) == kTransparent)
        parent = parent->parentWidget();
    return parent;
}

QAccessibleInterface* shownParent(const QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(shownParentWidget(widget));
}

QRect globalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// A group of radio buttons: a node of its own, without an object, whose children they are.
class GroupAccessible final : public QAccessibleInterface {
public:
    GroupAccessible(QWidget* container, QString name) : container_(container), name_(std::move(name)) {}

    // The QPointer turns null when the container is destroyed, and the node then reports itself
    // invalid.
    bool isValid() const override { return container_; }
    // Without an object Qt cannot find this node through a widget; ContainerAccessible::group
    // registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return container_ ? container_->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(container_.data()); }
    int childCount() const override { return static_cast<int>(members().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> all = members();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast to QWidget is valid only after the isWidgetType check. A child of another kind
        // is answered with -1.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(members().indexOf(static_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* member : members()) {
            // A hidden widget keeps its geometry, so visibility is tested as well as the
            // rectangle.
            if (member->isVisible() && globalRect(member).contains(x, y))
                return QAccessible::queryAccessibleInterface(member);
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        for (QWidget* member : members()) {
            if (member->hasFocus())
                return QAccessible::queryAccessibleInterface(member);
        }
        return nullptr;
    }

    QRect rect() const override
    {
        // Uniting with a null rectangle gives the other one, so the first member sets the start; a
        // group without members stays null.
        QRect united;
        for (QWidget* member : members())
            united |= globalRect(member);
        return united;
    }

private:
    QList<QWidget*> members() const
    {
        QList<QWidget*> all;
        if (container_)
            collectMembers(container_, name_, all);
        return all;
    }

    QPointer<QWidget> container_;
    QString name_;
};

// A container with marked children: its children as the tree shows them.
class ContainerAccessible final : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    ~ContainerAccessible() override
    {
        // Group nodes have no object whose destruction would remove them from Qt's registry, so
        // their container does it.
        for (const QAccessible::Id id : std::as_const(groups_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<ShownChild> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        const ShownChild& c = children.at(index);
        // A group entry leads to the group's node and not to its first member, which the entry
        // also carries.
        return c.group.isEmpty() ? QAccessible::queryAccessibleInterface(c.widget) : group(c.group);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QList<ShownChild> children = shownChildren();
        for (qsizetype i = 0; i < children.size(); ++i) {
            const ShownChild& c = children.at(i);
            // A widget is compared by its object, a group by its node. The latter works because
            // group() returns the same node for a name as long as it is registered.
            if (c.group.isEmpty() ? child->object() == c.widget : child == group(c.group))
                return static_cast<int>(i);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (const ShownChild& c : shownChildren()) {
            QAccessibleInterface* shown = c.group.isEmpty() ? QAccessible::queryAccessibleInterface(c.widget) : group(c.group);
            if (shown && shown->rect().contains(x, y) && !shown->state().invisible)
                return shown;
        }
        return nullptr;
    }

    QAccessibleInterface* parent() const override { return shownParent(widget()); }

    // The group's node, made once.
    QAccessibleInterface* group(const QString& name) const
    {
        // The id is looked up again on each call, so a node deleted from the registry in the
        // meantime is replaced and not returned as a dangling pointer.
        if (const auto known = groups_.constFind(name); known != groups_.constEnd()) {
            if (QAccessibleInterface* node = QAccessible::accessibleInterface(*known))
                return node;
        }
        auto* node = new GroupAccessible(widget(), name);
        // Registering puts the node under Qt's management; it is freed through its id, not with
        // delete.
        groups_.insert(name, QAccessible::registerAccessibleInterface(node));
        return node;
    }

private:
    QList<ShownChild> shownChildren() const
    {
        QList<ShownChild> shown;
        collectShownChildren(widget(), shown);
        return shown;
    }

    // Mutable because const queries such as child() create the group nodes on demand.
    mutable QHash<QString, QAccessible::Id> groups_;
};

// A radio button of a group: its parent is the group's node.
class GroupMemberAccessible final : public QAccessibleWidget {
public:
    // Adds what the plain widget interface does not know about a radio button: its caption as
    // name, the checked state and the press action.
    explicit GroupMemberAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }

    QAccessibleInterface* parent() const override
    {
        // Asks the shown container for the same node that its child() returns, so both directions
        // meet. If the container has an interface of another class, that interface is the parent
        // itself.
        QAccessibleInterface* container = shownParent(widget());
        if (auto* shown = dynamic_cast<ContainerAccessible*>(container))
            return shown->group(groupOf(widget()));
        return container;
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins. Otherwise the caption is used without its
        // mnemonic marker: "&Left" is read as "Left".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Qt lists actions by preference, so press comes before the inherited ones such as setting
        // the focus.
        names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        // click() behaves like a user's click: it emits the button's signals and does nothing on a
        // disabled button.
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// The preview: one picture, without its viewport and scroll bar frames.
class PreviewAccessible final : public QAccessibleWidget {
public:
    explicit PreviewAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    // The four child queries have to agree: with a count of 0, no index, position or interface may
    // lead to a viewport or scroll bar.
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

    // The inherited parent would be the direct parent widget, even when that is a transparent
    // panel.
    QAccessibleInterface* parent() const override { return shownParent(widget()); }
};

QAccessibleInterface* windowAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the widget's own class name first and then with those of its base classes; a
    // null answer passes the request on to the next name or factory.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (QAccessibleInterface* list = tileListAccessibleFactory(className, object))
        return list;
    if (className == QLatin1String(PreviewArea::staticMetaObject.className()))
        return new PreviewAccessible(widget);
    if (className == QLatin1String(ShapeWidget::staticMetaObject.className()))
        return new ShapeAccessible(widget);
    // A radio button without a group falls through and keeps the interface Qt gives it.
    if (className == QLatin1String("QRadioButton") && !groupOf(widget).isEmpty())
        return new GroupMemberAccessible(static_cast<QRadioButton*>(widget));
    // A plain container with marked children; the first class name asked for is the widget's own.
    if (className == QLatin1String(object->metaObject()->className()) && hasMarkedChild(widget))
        return new ContainerAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        // Runs in the initializer of a static, so repeated calls install the factory once.
        QAccessible::installFactory(windowAccessibleFactory);
        return true;
    }();
    (void)installed;
}

namespace {

// An interface made before the mark (a widget reports its state changes as it is built) is
// dropped: the next one asked for is made with the mark in mind.
void forgetInterface(QWidget* widget)
{
    // The query may create an interface just to delete it, which leaves the cache empty either
    // way. Deleting a ContainerAccessible takes its group nodes along, so pointers to either must
    // not be kept across a marking call.
    if (widget)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

} // namespace

void markDecorative(QWidget* widget)
{
    // The property is set before the interface is dropped, since the next query reads it. The
    // parent is refreshed because its class depends on having marked children.
    widget->setProperty(kTreePlace, kDecorative);
    forgetInterface(widget->parentWidget());
}

void markTransparent(QWidget* widget)
{
    widget->setProperty(kTreePlace, kTransparent);
    forgetInterface(widget->parentWidget());
}

void groupRadioButtons(const QList<QRadioButton*>& buttons, const QString& name)
{
    for (QRadioButton* button : buttons) {
        // The name is both the key that joins the buttons and the text read for the group, so two
        // groups in one container need different names.
        button->setProperty(kGroup, name);
        // The button's own class depends on its group too, so its interface is dropped along with
        // the parent's.
        forgetInterface(button);
        forgetInterface(button->parentWidget());
    }
}

} // namespace pelvoran
