#include "window_test_support.h"
#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "tile_list_test.moc"
