// The tile list as assistive technology sees it: a list whose items are the tiles, each named
// by its text, height, colours, shape, position and invert flag (the model's accessible text),
// and focused only while the list itself has the keyboard focus.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace pelvoran {

// The interface factory for TileListView, for QAccessible::installFactory.
QAccessibleInterface* tileListAccessibleFactory(const QString& className, QObject* object);

} // namespace pelvoran
