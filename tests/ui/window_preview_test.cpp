// The preview area on its pixels: background and label, the strip in the top-left corner, the
// busy indicator during a render, a new background colour, New, and a failed render.
#include "window_test_support.h"

#include "ui/bevel_panel.h"
#include "ui/preview_area.h"
#include "ui/surface_image.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace pelvoran;

namespace {

// Counts the non-background pixels of a rectangle of the area's canvas.
int inkIn(const RasterSurface& canvas, QRect rect, ColorValue background)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += canvas.pixel(x, y) != background;
    return ink;
}

// Records what the window shows while the render's busy indicator repaint runs.
class BusyRepaintSpy final : public QObject {
public:
    BusyRepaintSpy(MainWindow& m, QPoint probe) : m_(m), probe_(probe) { m.previewPane().busyLabel()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_.previewPane().busyLabel()->isVisible()) {
            ++paintsWhileBusy;
            busyBoxColor = m_.previewPane().busyIndicator()->brushColor();
            previewProbe = m_.previewPane().previewArea()->canvas().pixel(probe_.x(), probe_.y());
        }
        return false;
    }
    int paintsWhileBusy = 0;
    ColorValue busyBoxColor = -1;
    ColorValue previewProbe = -1;

private:
    MainWindow& m_;
    QPoint probe_;
};

} // namespace

class WindowPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }

    void emptyPreviewShowsBackgroundAndLabel();
    void stripStandsInTheTopLeftCorner();
    void busyIndicatorIsOnScreenWhileTheRenderRuns();
    void newBackgroundColorRepaintsAroundTheOldImage();
    void cancelledBackgroundColorRepaintsNothing();
    void newRepaintsWithTheOldBackground();
    void failedRenderRepaintsThePreviewOnceTheReportIsClosed();
    void labelMovesWithTheRightEdge();
    void wideStripScrollsAndAddShowsTheNewTile();
    void tallStripScrollsDown();
    void controlsKeepTheirDesignInASmallWindow();
};

void WindowPreviewTest::emptyPreviewShowsBackgroundAndLabel()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const RasterSurface& canvas = m.previewPane().previewArea()->canvas();
    QCOMPARE(QSize(canvas.width(), canvas.height()), QSize(678, 117));
    QCOMPARE(inkIn(canvas, QRect(0, 0, 678, 96), kWhite), 0);
    // "Preview Area" touches the bottom-right corner, in a 12-pixel font.
    QVERIFY(inkIn(canvas, QRect(678 - 90, 117 - 15, 90, 15), kWhite) > 50);
    QCOMPARE(inkIn(canvas, QRect(0, 117 - 15, 678 - 90, 15), kWhite), 0);
    QVERIFY(inkIn(canvas, QRect(677 - 3, 101, 4, 16), kWhite) > 0);
    // What the widget shows is its canvas.
    QCOMPARE(m.previewPane().previewArea()->grab().toImage().convertToFormat(QImage::Format_RGB32), surfaceImage(canvas).copy());
}

void WindowPreviewTest::stripStandsInTheTopLeftCorner()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("山"));
    const StripRenderer& r = m.workspace.renderer;
    const RasterSurface& canvas = m.previewPane().previewArea()->canvas();
    QVERIFY(r.imageWidth() > 10);
    for (int y = 0; y < r.imageHeight(); ++y)
        for (int x = 0; x < r.imageWidth(); ++x)
            QCOMPARE(canvas.pixel(x, y), r.resultBitmap().pixel(x, y));
    // The frame in its colour at the corner, the background beside the strip.
    QCOMPARE(canvas.pixel(0, 0), kStartTextColor);
    QCOMPARE(canvas.pixel(2, 2), kStartTextColor);
    QCOMPARE(canvas.pixel(r.imageWidth() + 2, 2), kWhite);
}

void WindowPreviewTest::busyIndicatorIsOnScreenWhileTheRenderRuns()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const QPoint outside(m.workspace.renderer.imageWidth() + 20, 5);
    // A new background not yet painted: the busy repaint must not repaint the preview.
    m.generalSettings().backgroundColorChooser.color = kRed;
    BusyRepaintSpy spy(m, outside);
    f.click(m.generalSettings().refreshButton());
    QVERIFY(spy.paintsWhileBusy > 0);
    QCOMPARE(spy.busyBoxColor, kRed);
    QCOMPARE(spy.previewProbe, kWhite);
    // Afterwards the indicator is idle and the preview shows the new background.
    QVERIFY(!m.previewPane().busyLabel()->isVisible());
    QCOMPARE(m.previewPane().busyIndicator()->brushColor(), kWhite);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(outside.x(), outside.y()), kRed);
}

void WindowPreviewTest::newBackgroundColorRepaintsAroundTheOldImage()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.tileEditor().heightBox()->setText(QStringLiteral("10"));
    f.addTile(QStringLiteral("b"));
    const StripRenderer& r = m.workspace.renderer;
    // Above the short second tile the strip shows its own background.
    const QPoint insideStrip(r.imageWidth() - 4, 1);
    const QPoint outsideStrip(r.imageWidth() + 10, 1);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(insideStrip.x(), insideStrip.y()), kWhite);
    const ColorValue green = colorOf(0, 200, 0);
    f.dialogs.colorAnswers = {ColorChoice{green, ColorChooser::filledWith(kWhite)}};
    f.click(m.generalSettings().backgroundColorButton());
    QCOMPARE(f.dialogs.colorRequests.at(0).color, kWhite);
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, green);
    // The strip's own background takes the colour at once, as an export would.
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(outsideStrip.x(), outsideStrip.y()), green);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(insideStrip.x(), insideStrip.y()), green);
    QVERIFY(m.workspace.modified);
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(insideStrip.x(), insideStrip.y()), green);
}

void WindowPreviewTest::cancelledBackgroundColorRepaintsNothing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    // Drawn over by hand: a repaint would wipe the mark.
    m.previewPane().previewArea()->canvas().setPixel(600, 10, kRed);
    f.dialogs.colorAnswers = {std::nullopt};
    f.click(m.generalSettings().backgroundColorButton());
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, kWhite);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(600, 10), kRed);
}

void WindowPreviewTest::newRepaintsWithTheOldBackground()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.dialogs.colorAnswers = {ColorChoice{kRed, ColorChooser::filledWith(kWhite)}};
    f.click(m.generalSettings().backgroundColorButton());
    f.addTile(QStringLiteral("A"));
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, kWhite);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(5, 5), kRed);
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(5, 5), kWhite);
}

void WindowPreviewTest::failedRenderRepaintsThePreviewOnceTheReportIsClosed()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.document.frameColorList.set(0, std::string(1, 'z'));
    // While the report is open, the indicator shows and the area has its background only.
    bool busyWhileReported = false;
    ColorValue cornerWhileReported = kBlack;
    f.dialogs.whileErrorShown = [&] {
        busyWhileReported = m.previewPane().busyLabel()->isVisibleTo(&m) && m.previewPane().busyIndicator()->brushColor() == kRed;
        cornerWhileReported = m.previewPane().previewArea()->canvas().pixel(1, 1);
    };
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'z' は整数ではありません.")});
    QVERIFY(busyWhileReported);
    QCOMPARE(cornerWhileReported, kWhite);
    // Closed: the last complete result again, and the indicator off.
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(1, 1), kStartTextColor);
    QVERIFY(!m.previewPane().busyLabel()->isVisibleTo(&m));
    QCOMPARE(m.previewPane().busyIndicator()->brushColor(), kWhite);

    // An error that is no failed render repaints nothing.
    m.workspace.document.frameColorList.set(0, std::to_string(kStartTextColor));
    m.previewPane().previewArea()->canvas().setPixel(600, 10, kRed);
    f.dialogs.saveAnswers = {FileChoice{QStringLiteral("/nonexistent-folder/x.pvd"), 1}};
    m.command(CommandId::Save)->trigger();
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(m.previewPane().previewArea()->canvas().pixel(600, 10), kRed);
}

void WindowPreviewTest::labelMovesWithTheRightEdge()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.resize(m.width() + 120, m.height());
    QApplication::processEvents();
    m.previewPane().previewArea()->grab();
    const RasterSurface& canvas = m.previewPane().previewArea()->canvas();
    QCOMPARE(canvas.width(), 798);
    QVERIFY(inkIn(canvas, QRect(798 - 90, 117 - 15, 90, 15), kWhite) > 50);
    QCOMPARE(inkIn(canvas, QRect(0, 117 - 15, 798 - 90, 15), kWhite), 0);
}

void WindowPreviewTest::wideStripScrollsAndAddShowsTheNewTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    PreviewArea& area = *m.previewPane().previewArea();
    QScrollBar* across = area.horizontalScrollBar();
    f.addTile(QStringLiteral("A"));
    QVERIFY(!across->isVisibleTo(&m));
    QVERIFY(!area.verticalScrollBar()->isVisibleTo(&m));
    for (int i = 0; i < 40; ++i)
        f.addTile(QString::number(i % 10));
    const DrawingSurface& result = m.workspace.renderer.resultBitmap();
    const RasterSurface& canvas = area.canvas();
    QVERIFY(result.width() > canvas.width() + 100);
    QVERIFY(across->isVisibleTo(&m));
    QCOMPARE(across->maximum(), result.width() - canvas.width());
    QCOMPARE(canvas.width(), 678);
    // After Add the new tile, the strip's end, is in view; the label stays in the area's corner.
    QCOMPARE(across->value(), across->maximum());
    const auto showsFrom = [&](int left) {
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != result.pixel(left + x, y))
                    return false;
        return true;
    };
    QVERIFY(showsFrom(across->value()));
    QVERIFY(inkIn(canvas, QRect(canvas.width() - 90, canvas.height() - 15, 90, 15), kWhite) > 50);
    // Scrolled back, the strip stands at the top-left corner; a refresh keeps the place.
    across->setValue(0);
    QApplication::processEvents();
    QVERIFY(showsFrom(0));
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(across->value(), 0);
    QVERIFY(showsFrom(0));
    // A strip that fits again needs no scroll bar.
    for (int i = 0; i < 40; ++i) {
        m.tileListPanel().tileList()->selectRow(0);
        f.click(m.tileEditor().deleteButton());
    }
    QVERIFY(!across->isVisibleTo(&m));
    QCOMPARE(across->value(), 0);
    QVERIFY(showsFrom(0));
}

void WindowPreviewTest::tallStripScrollsDown()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.tileEditor().heightBox()->setText(QStringLiteral("300"));
    f.addTile(QStringLiteral("A"));
    PreviewArea& area = *m.previewPane().previewArea();
    const DrawingSurface& result = m.workspace.renderer.resultBitmap();
    QVERIFY(result.height() > 300);
    QVERIFY(area.verticalScrollBar()->isVisibleTo(&m));
    QCOMPARE(area.verticalScrollBar()->maximum(), result.height() - area.canvas().height());
    // Add scrolls across only: the top of the strip stays in view.
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int top = area.verticalScrollBar()->value();
    for (int y = 0; y < area.canvas().height(); y += 5)
        QCOMPARE(area.canvas().pixel(2, y), result.pixel(2, top + y));
}

void WindowPreviewTest::controlsKeepTheirDesignInASmallWindow()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.resize(300, 200);
    QApplication::processEvents();
    // The window stops at its smallest size; the controls scroll inside it at their own size.
    QCOMPARE(m.size(), QSize(480, 360));
    QVERIFY(m.controlsArea()->width() >= 697);
    QVERIFY(m.controlsArea()->height() >= 479);
    QCOMPARE(m.previewPane().previewPanel()->geometry(), QRect(8, 8, 682, 121));
    QCOMPARE(m.previewPane().previewArea()->geometry(), QRect(2, 2, 678, 117));
}

QTEST_MAIN(WindowPreviewTest)
#include "window_preview_test.moc"
