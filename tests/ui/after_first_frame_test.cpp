// Work deferred past the window's first frame runs once, after that frame has been painted, and
// never for a window that is gone before it painted.
#include "ui/after_first_frame.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace pelvoran;

namespace {

class CountingWidget final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstPaint()
    {
        CountingWidget window;
        window.resize(200, 100);
        int runs = 0;
        int paintsBeforeRun = -1;
        runAfterFirstFrame(window, [&] {
            ++runs;
            paintsBeforeRun = window.paints;
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeRun >= 1);

        window.repaint();
        window.update();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    void aWindowGoneBeforeItsFirstPaintRunsNothing()
    {
        int runs = 0;
        auto window = std::make_unique<CountingWidget>();
        runAfterFirstFrame(*window, [&] { ++runs; });
        window.reset();
        QTest::qWait(50);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(AfterFirstFrameTest)
#include "after_first_frame_test.moc"
