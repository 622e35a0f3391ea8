// The window fits every screen: it opens inside the screen's available area (the designed
// place where it fits, else centred), it can be made as small as 480 x 360, and below its
// design the controls scroll, every one of them reachable with Tab. Also run at scale 2.
#include "window_test_support.h"

#include "ui/window_layout.h"
#include "ui/window_placement.h"
#include "ui/window_status_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace pelvoran;

namespace {

// Gives null when the central widget is not a scroll area.
QScrollArea* scrollerOf(MainWindow& m) { return qobject_cast<QScrollArea*>(m.centralWidget()); }

// True when all of `widget` shows in the scroller's viewport.
bool showsWhole(QScrollArea* scroller, QWidget* widget)
{
    // The widget's rectangle is taken in viewport coordinates, so it moves as the area scrolls.
    // The widget must be a descendant of the viewport for mapTo to work.
    const QRect inViewport(widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size());
    return scroller->viewport()->rect().contains(inViewport);
}

} // namespace

// The table test checks the placement calculation on made-up screens. The others use a real window
// on whatever screen the test runs on.
class WindowFitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void openingGeometry_data();
    void openingGeometry();
    void opensInsideTheAvailableArea();
    void atTheSmallestSizeEveryControlIsReachableWithTab();
    void atItsDesignNothingScrolls();
};

void WindowFitsTest::openingGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QRect>("expected");
    const QSize designed(697, 498);
    // The designed place is 241, 148 from the screen's origin. Its right edge, 241 + 697 = 938,
    // and its bottom, 148 + 498 = 646, both fit here.
    QTest::newRow("large screen: the designed place") << QRect(0, 0, 1600, 960) << QPoint(0, 0)
                                                      << QRect(QPoint(241, 148), designed);
    QTest::newRow("second screen: from its origin") << QRect(1600, 0, 1280, 1000) << QPoint(1600, 0)
                                                    << QRect(QPoint(1841, 148), designed);
    // 938 is wider than 800, so the window is centred at (800 - 697) / 2 = 51, and its height is
    // cut from 498 to 476.
    QTest::newRow("1600 x 1000 at scale 2: centred") << QRect(0, 0, 800, 476) << QPoint(0, 0)
                                                     << QRect(51, 0, 697, 476);
    // 938 just misses 910, which gives (910 - 697) / 2 = 106. The top is 24, where the available
    // area begins, and not 0.
    QTest::newRow("1366 x 768 at 150 %: centred") << QRect(0, 24, 910, 488) << QPoint(0, 0)
                                                  << QRect(106, 24, 697, 488);
    // The size stops at the minimum, 480 x 360. Centring would give a negative corner, so the
    // corner stays at the area's own.
    QTest::newRow("smaller than the smallest window") << QRect(0, 0, 400, 300) << QPoint(0, 0)
                                                      << QRect(0, 0, 480, 360);
}

void WindowFitsTest::openingGeometry()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, origin);
    QFETCH(QRect, expected);
    QCOMPARE(window_placement::openingGeometry(available, origin, QSize(697, 498)), expected);
}

void WindowFitsTest::opensInsideTheAvailableArea()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const QRect available = m.screen()->availableGeometry();
    const QSize designed(697, 479 + m.menuBar()->sizeHint().height() + WindowStatusBar::kHeight);
    // Not even the smallest window fits with its frame (400 x 400 at scale 2): maximised.
    if (window_placement::placementInFrame(available, m.screen()->geometry().topLeft(), designed,
                                           m.windowHandle()->frameMargins()).maximised) {
        QVERIFY(m.isMaximized());
        return;
    }
    // A frame that fits leaves the window where it was placed before the frame was known.
    const QRect place = window_placement::openingGeometry(available, m.screen()->geometry().topLeft(), designed);
    // The place is the frame's corner, as for the designed position; the size is the window's.
    QCOMPARE(m.frameGeometry().topLeft(), place.topLeft());
    QCOMPARE(m.size(), place.size());
    if (available.width() >= 480 && available.height() >= 360)
        QVERIFY(available.contains(place));
}

void WindowFitsTest::atTheSmallestSizeEveryControlIsReachableWithTab()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.resize(100, 100);
    QApplication::processEvents();
    QCOMPARE(m.size(), QSize(480, 360));
    QScrollArea* scroller = scrollerOf(m);
    QVERIFY(scroller);
    QVERIFY(!showsWhole(scroller, m.generalSettings().backgroundColorButton()));
    QVERIFY(f.activate());
    m.tileEditor().textBox()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached;
    for (int i = 0; i < 40 && !reached.contains(QApplication::focusWidget()); ++i) {
        QWidget* focused = QApplication::focusWidget();
        reached << focused;
        QApplication::processEvents();
        QVERIFY2(showsWhole(scroller, focused), qPrintable(focused->objectName()));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m.tileEditor().textBox(), m.tileEditor().heightBox(), m.tileEditor().addButton(), m.generalSettings().scalePercentBox(),
                                                           m.generalSettings().backgroundColorButton(), m.generalSettings().marginBox(), m.generalSettings().refreshButton()})
        QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
}

void WindowFitsTest::atItsDesignNothingScrolls()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.resize(697, 479 + m.menuBar()->height() + WindowStatusBar::kHeight);
    QApplication::processEvents();
    QScrollArea* scroller = scrollerOf(m);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
    QCOMPARE(m.controlsArea()->geometry(), QRect(QPoint(0, 0), window_layout::clientSize));
}

QTEST_MAIN(WindowFitsTest)
#include "window_fits_test.moc"
