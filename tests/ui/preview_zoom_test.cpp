// The preview's zoom: 100 % (Ctrl+0) at start and the only exact view, 200 % and 300 % with
// every strip pixel repeated (no blending), the height fitted to the area, and Ctrl+wheel.
#include "window_test_support.h"

#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/surface_image.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace pelvoran;

namespace {

// What the area's viewport shows, in device pixels.
QImage shown(PreviewArea& area) { return area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Sends one wheel event with Ctrl held; 120 is one notch of an ordinary wheel, positive away from
// the user. sendEvent delivers it before returning, so callers can check the zoom at once.
void ctrlWheel(PreviewArea& area, int delta)
{
    const QPointF at(10, 10);
    QWheelEvent wheel(at, area.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area.viewport(), &wheel);
}

} // namespace

class PreviewZoomTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void zoomedPixelsAreRepeatedNotBlended();
    void fitHeightFillsTheAreaAndFollowsTheStrip();
    void ctrlWheelStepsThroughTheZooms();
    void keysScrollThePreviewOnceAClickGaveItTheFocus();
};

void PreviewZoomTest::zoomedPixelsAreRepeatedNotBlended()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    QVERIFY(m.command(CommandId::Zoom100)->isChecked());
    QCOMPARE(m.command(CommandId::Zoom100)->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    f.addTile(QStringLiteral("山"));
    const QImage strip = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    const QImage exact = shown(area);
    QCOMPARE(exact.copy(0, 0, strip.width(), strip.height()), strip);
    for (QAction* item : {m.command(CommandId::Zoom200), m.command(CommandId::Zoom300)}) {
        item->trigger();
        QApplication::processEvents();
        const int zoom = item == m.command(CommandId::Zoom200) ? 2 : 3;
        QCOMPARE(area.zoom(), double(zoom));
        const QImage zoomed = shown(area);
        const int rows = std::min(strip.height(), zoomed.height() / zoom);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < strip.width(); ++x)
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx)
                        QCOMPARE(zoomed.pixel(x * zoom + dx, y * zoom + dy), strip.pixel(x, y));
        // A zoomed strip taller than the area scrolls.
        QCOMPARE(area.verticalScrollBar()->maximum() > 0, strip.height() * zoom > zoomed.height());
    }
    // Ctrl+0 is the exact view again, also from a text box.
    m.tileEditor().textBox()->setFocus();
    QVERIFY(f.activate());
    QTest::keyClick(m.tileEditor().textBox(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(m.command(CommandId::Zoom100)->isChecked());
    QCOMPARE(area.zoom(), 1.0);
    QApplication::processEvents();
    QCOMPARE(shown(area), exact);
}

void PreviewZoomTest::fitHeightFillsTheAreaAndFollowsTheStrip()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    m.tileEditor().heightBox()->setText(QStringLiteral("10"));
    f.addTile(QStringLiteral("A"));
    const int small = m.workspace.renderer.resultBitmap().height();
    m.command(CommandId::ZoomFit)->trigger();
    QVERIFY(area.zoom() > 2.0);
    QVERIFY(area.zoom() * small <= area.viewport()->height());
    QVERIFY(area.zoom() * small > area.viewport()->height() - area.zoom() - area.horizontalScrollBar()->sizeHint().height());
    // A taller strip: the fitted zoom follows.
    m.tileEditor().heightBox()->setText(QStringLiteral("200"));
    f.addTile(QStringLiteral("B"));
    QApplication::processEvents();
    const int tall = m.workspace.renderer.resultBitmap().height();
    QVERIFY(tall > area.viewport()->height());
    QVERIFY(area.zoom() < 1.0);
    QVERIFY(area.zoom() * tall <= area.viewport()->height());
    QCOMPARE(area.verticalScrollBar()->maximum(), 0);
}

void PreviewZoomTest::ctrlWheelStepsThroughTheZooms()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    // A strip so low that its fitted height lies beyond 300 %: the wheel reaches it last.
    m.tileEditor().heightBox()->setText(QStringLiteral("5"));
    f.addTile(QStringLiteral("A"));
    const double fitted = area.heightFittingZoom();
    QVERIFY(fitted > 3.0);
    struct Step {
        int delta;
        double zoom;
        CommandId checked;
    };
    const Step steps[] = {{120, 2.0, CommandId::Zoom200}, {120, 3.0, CommandId::Zoom300}, {120, fitted, CommandId::ZoomFit},
                          {120, fitted, CommandId::ZoomFit}, {-120, 3.0, CommandId::Zoom300}, {-120, 2.0, CommandId::Zoom200},
                          {-120, 1.0, CommandId::Zoom100}, {-120, 1.0, CommandId::Zoom100}};
    for (const Step& step : steps) {
        ctrlWheel(area, step.delta);
        QCOMPARE(area.zoom(), step.zoom);
        QVERIFY(m.command(step.checked)->isChecked());
    }
    QVERIFY(!area.fitsHeight());

    // A strip whose fitted height lies between 100 % and 200 %: in from 100 % it comes first.
    m.tileEditor().heightBox()->setText(QStringLiteral("40"));
    f.addTile(QStringLiteral("B"));
    const double between = area.heightFittingZoom();
    QVERIFY(between > 1.0 && between < 2.0);
    ctrlWheel(area, 120);
    QCOMPARE(area.zoom(), between);
    QVERIFY(area.fitsHeight());
    QVERIFY(m.command(CommandId::ZoomFit)->isChecked());
    ctrlWheel(area, 120);
    QCOMPARE(area.zoom(), 2.0);
    ctrlWheel(area, -120);
    QCOMPARE(area.zoom(), between);
    ctrlWheel(area, -120);
    QCOMPARE(area.zoom(), 1.0);
}

void PreviewZoomTest::keysScrollThePreviewOnceAClickGaveItTheFocus()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    // A strip more than three areas wide.
    m.tileEditor().textBox()->setText(QString(60, QChar(0x6A2A)));
    m.tileCommands().addTile();
    QApplication::processEvents();
    QScrollBar& along = *area.horizontalScrollBar();
    QVERIFY(along.maximum() > 2 * along.pageStep());
    // Add showed the new tile, at the strip's end.
    QCOMPARE(along.value(), along.maximum());
    const QImage unfocused = shown(area);
    QWidget& panel = *m.previewPane().previewPanel();
    const QColor highlight = panel.palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(panel.grab().toImage().pixelColor(1, 1) != highlight);
    QVERIFY(f.activate());
    // Below the strip, on no tile: nothing is picked and outlined.
    QVERIFY(area.viewport()->height() - 5 > m.workspace.renderer.resultBitmap().height());
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, QPoint(5, area.viewport()->height() - 5));
    QVERIFY(area.hasFocus());
    QApplication::processEvents();
    // The panel's bevels show the focus; the area still shows the strip alone.
    const QImage bevels = panel.grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(bevels.width() - 1, bevels.height() - 1)})
        QCOMPARE(bevels.pixelColor(at), highlight);
    QCOMPARE(shown(area), unfocused);

    const struct {
        Qt::Key key;
        int x;
    } keys[] = {{Qt::Key_Home, 0}, {Qt::Key_Right, 16}, {Qt::Key_Right, 32}, {Qt::Key_Left, 16}, {Qt::Key_PageDown, 16 + along.pageStep()},
                {Qt::Key_PageUp, 16}, {Qt::Key_End, along.maximum()}, {Qt::Key_Home, 0}};
    for (const auto& step : keys) {
        QTest::keyClick(&area, step.key);
        QCOMPARE(along.value(), step.x);
    }
    // Zoomed until the strip is taller than the area, the arrows go down and up too.
    m.command(CommandId::Zoom300)->trigger();
    QVERIFY(area.verticalScrollBar()->maximum() > 0);
    QTest::keyClick(&area, Qt::Key_Down);
    QCOMPARE(area.verticalScrollBar()->value(), 16);
    QTest::keyClick(&area, Qt::Key_Up);
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    QCOMPARE(area.scrollX(), 0);
    // The focus elsewhere, the bevels are the panel's own again.
    m.tileEditor().textBox()->setFocus();
    QVERIFY(panel.grab().toImage().pixelColor(1, 1) != highlight);
}

QTEST_MAIN(PreviewZoomTest)
#include "preview_zoom_test.moc"
