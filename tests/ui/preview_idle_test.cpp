// An idle window paints nothing: every paint of the preview has a cause (a change, a resize,
// a scroll), and none schedules the next one.
#include "window_test_support.h"

#include "ui/preview_area.h"
#include "ui/tile_list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvoran;

namespace {

// Waits until the area has gone a while without a paint (a change's own paints may still be
// on their way); gives up after many tries, which leaves a painting area painting.
void waitUntilQuiet(const PreviewArea& area)
{
    for (int tries = 0; tries < 50; ++tries) {
        const int before = area.paintCount();
        QTest::qWait(200);
        if (area.paintCount() == before)
            return;
    }
}

// The paints of one second without any input.
int paintsWhileIdle(const PreviewArea& area)
{
    waitUntilQuiet(area);
    const int before = area.paintCount();
    QTest::qWait(1000);
    return area.paintCount() - before;
}

} // namespace

class PreviewIdleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void idleWindowPaintsNothingAfterTheStripGrewAndShrank();
    void aChangeStillPaints();
};

void PreviewIdleTest::idleWindowPaintsNothingAfterTheStripGrewAndShrank()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    QCOMPARE(paintsWhileIdle(area), 0);

    int tiles = 0;
    while (area.stripWidth() <= area.width() * 2) {
        f.addTile(QStringLiteral("山"));
        ++tiles;
    }
    QCOMPARE(paintsWhileIdle(area), 0);

    while (tiles-- > 1) {
        m.tileListPanel().tileList()->selectRow(0);
        f.click(m.tileEditor().deleteButton());
    }
    QVERIFY(area.stripWidth() < area.width());
    QCOMPARE(paintsWhileIdle(area), 0);
}

void PreviewIdleTest::aChangeStillPaints()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    waitUntilQuiet(area);
    const int before = area.paintCount();
    f.addTile(QStringLiteral("A"));
    waitUntilQuiet(area);
    QVERIFY(area.paintCount() > before);
}

QTEST_MAIN(PreviewIdleTest)
#include "preview_idle_test.moc"
