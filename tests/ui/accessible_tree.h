// The window as assistive technology sees it: a walk over the accessible interfaces from a
// widget down, each node with its role, name, description and state.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <vector>

class QObject;

namespace pelvoran {

struct AccessibleNode {
    int depth = 0;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    QObject* object = nullptr;  // null for a node without an object of its own (a list row)
};

// `root` and everything below it, depth first, in the order the interfaces give their children.
std::vector<AccessibleNode> accessibleTree(QObject* root);
// The first node whose object is `object`, or nullptr.
const AccessibleNode* nodeOf(const std::vector<AccessibleNode>& tree, const QObject* object);
// "EditableText", "List", ...
QString roleName(QAccessible::Role role);
// One line per node: the role and the quoted name, indented by depth.
QStringList treeLines(const std::vector<AccessibleNode>& tree);

} // namespace pelvoran
