// How the window's controls stand in the accessibility tree: plain rectangles that only
// decorate are left out, the preview's panel gives way to the preview itself (one picture
// named "プレビュー" instead of nested empty frames), radio buttons that make one choice stand
// in a group of their own, and the tile list has its own items.
#pragma once

#include <QList>

class QRadioButton;
class QString;
class QWidget;

namespace pelvoran {

// Installs the interface factories; call before the first widget is asked for (repeat calls
// do nothing).
void installAccessibleInterfaces();

// `widget` is left out of the tree with everything in it.
void markDecorative(QWidget* widget);
// `widget` is left out of the tree, its children standing in its place.
void markTransparent(QWidget* widget);
// The radio buttons stand in the tree as one group named `name`, where the first of them is.
void groupRadioButtons(const QList<QRadioButton*>& buttons, const QString& name);

} // namespace pelvoran
