// The preview on a desktop scaled by 1.5: the canvas covers the area in device pixels and is
// shown 1:1, so one strip pixel is one screen pixel and a frame line stays one pixel wide.
#include "window_test_support.h"

#include "ui/preview_area.h"

#include <QApplication>
#include <QTest>
#include <QtMath>

using namespace pelvoran;

class PreviewScaledTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void oneStripPixelIsOneScreenPixel();
};

void PreviewScaledTest::oneStripPixelIsOneScreenPixel()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QWidget* shownArea = m.previewPane().previewArea()->viewport();
    QCOMPARE(shownArea->devicePixelRatioF(), 1.5);
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("山"));
    const RasterSurface& canvas = m.previewPane().previewArea()->canvas();
    QCOMPARE(canvas.width(), qCeil(678 * 1.5));
    QCOMPARE(canvas.height(), qCeil(117 * 1.5));
    // The strip in the canvas's top-left corner at its own size.
    const DrawingSurface& result = m.workspace.renderer.resultBitmap();
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            QCOMPARE(canvas.pixel(x, y), result.pixel(x, y));
    // What the screen shows is the canvas, pixel for pixel.
    const QImage shown = shownArea->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown.width() >= canvas.width() - 1 && shown.height() >= canvas.height() - 1);
    int differing = 0;
    for (int y = 0; y < std::min(shown.height(), canvas.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), canvas.width()); ++x)
            differing += (shown.pixel(x, y) & 0xFFFFFFu) != (pixelOf(canvas.pixel(x, y)) & 0xFFFFFFu);
    QCOMPARE(differing, 0);
}

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    PreviewScaledTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "preview_scaled_test.moc"
