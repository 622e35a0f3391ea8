// The window's frame, title bar included, fits the screen's available area at every scale, and
// where not even the smallest window fits with it the window opens maximised: the placement
// rule on its own, and (run under Xvfb with a window manager, frame_fits_end_to_end.sh) the
// real window in openbox's frame. PELVORAN_EXPECT_MAXIMISED=1 says the screen is too small.
#include "window_test_support.h"

#include "ui/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace pelvoran;
using window_placement::Placement;

namespace {

// Checks the placement rule against a table of screens and frames, then a real window against its
// screen. The table needs no window: each row gives the available area, the screen's origin and
// the frame, and the geometry and maximised flag expected for a wanted size of 697 x 530. The real
// window is checked only on the xcb platform, by waiting until its frame is known and then until
// it fits or is maximised. The patience is in milliseconds and is an upper limit, as a wait ends
// once its condition holds.
constexpr int kPatience = 300000;

} // namespace

// Qt Test runs initTestCase first and pairs placementInFrame_data with placementInFrame by name,
// so the two must be renamed together.
class FrameFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void placementInFrame_data();
    void placementInFrame();
    void theRealFrameFits();
};

void FrameFitTest::placementInFrame_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximised");
    // openbox's frame: a border of 1, a title bar of 20 and a handle of 5 (half at scale 2).
    const QMargins frame(1, 20, 1, 5), halfFrame(1, 10, 1, 3);
    QTest::newRow("1366 x 768: the designed place") << QRect(0, 0, 1366, 768) << QPoint(0, 0) << frame
                                                    << QRect(241, 148, 697, 530) << false;
    QTest::newRow("second screen: from its origin") << QRect(1366, 0, 1366, 768) << QPoint(1366, 0) << frame
                                                    << QRect(1607, 148, 697, 530) << false;
    // The geometry has the frame's top left corner but the size without the frame: 512 - 20 - 5
    // leaves a height of 487, and 105 is half of the 211 left by 697 + 2 in 910, rounded down.
    QTest::newRow("1366 x 768 at 150 %: the frame's height") << QRect(0, 0, 910, 512) << QPoint(0, 0) << frame
                                                             << QRect(105, 0, 697, 487) << false;
    QTest::newRow("1366 x 768 at 200 %: the frame's width too") << QRect(0, 0, 683, 384) << QPoint(0, 0) << halfFrame
                                                                << QRect(0, 0, 681, 371) << false;
    QTest::newRow("a panel above: below it") << QRect(0, 30, 910, 482) << QPoint(0, 0) << frame
                                             << QRect(105, 30, 697, 457) << false;
    // A maximised row still expects the smallest size, 480 x 360, as its geometry.
    QTest::newRow("800 x 600 at 200 %: maximised") << QRect(0, 0, 400, 300) << QPoint(0, 0) << halfFrame
                                                   << QRect(0, 0, 480, 360) << true;
    // The exact limit: 480 + 1 + 1 = 482 and 360 + 20 + 5 = 385. The next row takes one from the
    // height and must maximise.
    QTest::newRow("just the smallest with the frame") << QRect(0, 0, 482, 385) << QPoint(0, 0) << frame
                                                      << QRect(0, 0, 480, 360) << false;
    QTest::newRow("a row short of it") << QRect(0, 0, 482, 384) << QPoint(0, 0) << frame << QRect(0, 0, 480, 360)
                                       << true;
    QTest::newRow("no frame: as before") << QRect(0, 0, 910, 512) << QPoint(0, 0) << QMargins()
                                         << QRect(106, 0, 697, 512) << false;
}

void FrameFitTest::placementInFrame()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, origin);
    QFETCH(QMargins, frame);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximised);
    // The qualified name is needed: without it the call would find this test method, which has the
    // same name.
    const Placement place = window_placement::placementInFrame(available, origin, QSize(697, 530), frame);
    QCOMPARE(place.geometry, geometry);
    QCOMPARE(place.maximised, maximised);
    // grownBy adds the margins to both dimensions, giving the outer frame. Maximised rows are left
    // out because their smallest size does not fit by definition.
    if (!maximised)
        QVERIFY(available.contains(QRect(place.geometry.topLeft(), place.geometry.size().grownBy(frame))));
}

void FrameFitTest::theRealFrameFits()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs a window manager's frame: run by frame_fits_end_to_end.sh");
    WindowFixture f;
    MainWindow& m = f.w();
    // The window manager adds its frame some time after the window is shown. Until then the
    // margins are null and the frame geometry equals the window's own, so the check below could
    // pass with no frame at all.
    QVERIFY(QTest::qWaitFor([&] { return m.windowHandle() && !m.windowHandle()->frameMargins().isNull(); }, kPatience));
    const QRect available = m.screen()->availableGeometry();
    const bool maximised = qEnvironmentVariableIntValue("PELVORAN_EXPECT_MAXIMISED") == 1;
    if (maximised) {
        QVERIFY(QTest::qWaitFor([&] { return m.isMaximized(); }, kPatience));
        return;
    }
    // The frame's geometry is read anew at each try, as the window may still be moved or resized.
    QVERIFY2(QTest::qWaitFor([&] { return available.contains(m.frameGeometry()); }, kPatience),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6 at scale %7")
                            .arg(m.frameGeometry().x())
                            .arg(m.frameGeometry().y())
                            .arg(m.frameGeometry().width())
                            .arg(m.frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())
                            .arg(m.devicePixelRatio())));
    // A maximised window lies within the available area too, so fitting alone would not show that
    // it opened at a normal size.
    QVERIFY(!m.isMaximized());
    QVERIFY(m.width() >= window_placement::smallestSize.width());
    QVERIFY(m.height() >= window_placement::smallestSize.height());
}

QTEST_MAIN(FrameFitTest)
#include "frame_fit_test.moc"
