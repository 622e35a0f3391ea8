// How the window's controls stand in the accessibility tree: plain rectangles that only
// decorate are left out, the preview's panel gives way to the preview itself (one picture
// named "プレビュー" instead of nested empty frames), and the tile list has its own items.
#pragma once

class QWidget;

namespace pelvoran {

// Installs the interface factories; call before the first widget is asked for (repeat calls
// do nothing).
void installAccessibleInterfaces();

// `widget` is left out of the tree with everything in it.
void markDecorative(QWidget* widget);
// `widget` is left out of the tree, its children standing in its place.
void markTransparent(QWidget* widget);

} // namespace pelvoran
