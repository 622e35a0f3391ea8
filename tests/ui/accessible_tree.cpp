/*
 * Flattens a live accessibility tree into a plain vector that can be searched and printed without
 * asking the interfaces again. The recursion stores each parent before its children, so list order
 * and depth together keep the nesting.
 */
#include "accessible_tree.h"

#include <QMetaEnum>

namespace pelvoran {
namespace {

void walk(QAccessibleInterface* node, int depth, std::vector<AccessibleNode>& tree)
{
    // A null or invalid interface ends this branch, so a root without one gives an empty tree.
    if (!node || !node->isValid())
        return;
    tree.push_back({depth, node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                    node->state(), node->object()});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), depth + 1, tree);
}

} // namespace

std::vector<AccessibleNode> accessibleTree(QObject* root)
{
    std::vector<AccessibleNode> tree;
    walk(QAccessible::queryAccessibleInterface(root), 0, tree);
    return tree;
}

const AccessibleNode* nodeOf(const std::vector<AccessibleNode>& tree, const QObject* object)
{
    for (const AccessibleNode& node : tree) {
        // The result points into the caller's vector; a null object matches the first node without
        // an object.
        if (node.object == object)
            return &node;
    }
    return nullptr;
}

QString roleName(QAccessible::Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    // valueToKey gives null for a value the enum does not name.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QStringList treeLines(const std::vector<AccessibleNode>& tree)
{
    QStringList lines;
    for (const AccessibleNode& node : tree)
        lines << QString(node.depth * 2, QLatin1Char(' ')) + roleName(node.role) + QStringLiteral(" \"") + node.name
                     + QLatin1Char('"');
    return lines;
}

} // namespace pelvoran
