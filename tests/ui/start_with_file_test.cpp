// The file the program is started with is opened before the window is shown, as ui/main.cpp
// does, so that the window's first frame holds its strip: the area then shows the strip from
// its first paint, and the indicator is off.
#include "window_test_support.h"

#include "ui/preview_area.h"
#include "ui/shape_widget.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

class StartWithFileTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void theFirstPaintShowsTheStrip();
};

void StartWithFileTest::theFirstPaintShowsTheStrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("start.pvd")).toStdString();
    writeProjectFile(path, {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A,B,C", "30,30,30", "0,1,0",
                            "10485760,10485760,10485760", "16777215,255,65280", "10485760,10485760,10485760",
                            "0,1,2", "3,3,3"});
    ScriptedDialogs dialogs;
    MainWindow m(dialogs);
    m.projectFiles().openProjectFile(path);
    PreviewArea& area = *m.previewPane().previewArea();
    QCOMPARE(area.paintCount(), 0);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTRY_VERIFY(area.paintCount() >= 1);
    QVERIFY(dialogs.errors.isEmpty());
    const RasterSurface& result = m.workspace.renderer.resultBitmap();
    QCOMPARE(result.width(), m.workspace.renderer.imageWidth());
    QVERIFY(result.width() > 60);
    const RasterSurface& canvas = area.canvas();
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (canvas.pixel(x, y) != result.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the area differs from the strip at (%1, %2)").arg(x).arg(y)));
    QCOMPARE(canvas.pixel(result.width() + 2, 2), kWhite);
    QVERIFY(m.previewPane().busyLabel()->isHidden());
    QCOMPARE(m.previewPane().busyIndicator()->brushColor(), kWhite);
}

QTEST_MAIN(StartWithFileTest)
#include "start_with_file_test.moc"
