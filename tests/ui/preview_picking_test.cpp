// Pointing at tiles in the preview: a click on each shape selects its tile (at no
// anti-aliasing and at 4 x 4, scrolled or not), the topmost where two tiles' frames overlap,
// a click beside the strip selects none, a double-click loads the tile into the editing
// controls, the tooltip names it; the selected tiles are outlined on the screen but never in
// an exported file or the copied image; selected tiles dragged along the strip move where they
// are dropped, with an insertion mark meanwhile, as one undoable step.
#include "window_test_support.h"

#include "render/raster_surface.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/preview_picking.h"
#include "ui/qt_color.h"
#include "ui/surface_image.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace pelvoran;

namespace {

const ColorValue kFills[] = {colorOf(255, 0, 0), colorOf(0, 255, 0), colorOf(0, 0, 255), colorOf(255, 255, 0)};

// Four tiles, one of each shape, each filled with its own colour.
void addOneOfEachShape(WindowFixture& f)
{
    for (int shape = 0; shape < 4; ++shape) {
        f.w().tileEditor().fillColorChooser.color = kFills[shape];
        f.dialogs.colorAnswers = {std::nullopt};
        f.click(f.w().tileEditor().fillColorButton());
        f.w().tileEditor().shapeBox()->setCurrentIndex(shape);
        f.addTile(QStringLiteral("W"));
    }
}

// The middle one, in scan order, of the result pixels that have exactly `color`: a point
// well inside that tile's shape, found from the pixels alone.
QPoint pixelOfColor(const QImage& result, ColorValue color)
{
    std::vector<QPoint> found;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (colorValueOf(result.pixelColor(x, y)) == color)
                found.push_back({x, y});
    return found.empty() ? QPoint(-1, -1) : found[found.size() / 2];
}

// Where result pixel `p` stands in the preview's viewport (one device pixel each).
QPoint onScreen(const MainWindow& m, QPoint p)
{
    return QPoint(p.x() - m.previewPane().previewArea()->scrollX(), p.y() - m.previewPane().previewArea()->scrollY());
}

} // namespace

class PreviewPickingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void clickOnEachShapeSelectsItsTile_data();
    void clickOnEachShapeSelectsItsTile();
    void overlappingFramesGoToTheTopmostTile();
    void clickBesideTheStripSelectsNone();
    void clickAtAZoomSelectsTheTileShownThere();
    void doubleClickLoadsTheTile();
    void tooltipNamesTheTile();
    void outlineShowsOnScreenOnlyNeverInAnExport();
    void draggedTilesMoveWhereTheyAreDroppedInOneStep();

private:
    QTemporaryDir dir;
};

void PreviewPickingTest::clickOnEachShapeSelectsItsTile_data()
{
    QTest::addColumn<bool>("antialias");
    QTest::addColumn<QString>("scale");
    QTest::newRow("none") << false << QStringLiteral("100");
    QTest::newRow("4x4") << true << QStringLiteral("100");
    QTest::newRow("4x4, wider than the preview, scrolled") << true << QStringLiteral("400");
}

void PreviewPickingTest::clickOnEachShapeSelectsItsTile()
{
    QFETCH(bool, antialias);
    QFETCH(QString, scale);
    WindowFixture f;
    MainWindow& m = f.w();
    if (antialias)
        m.command(CommandId::Antialias4x4)->trigger();
    m.generalSettings().scalePercentBox()->setText(scale);
    addOneOfEachShape(f);
    f.click(m.generalSettings().refreshButton());
    const QImage result = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    for (int tile = 0; tile < 4; ++tile) {
        const QPoint inside = pixelOfColor(result, kFills[tile]);
        QVERIFY(inside.x() >= 0);
        // A strip wider than the preview is scrolled to the tile first.
        m.previewPane().previewArea()->horizontalScrollBar()->setValue(std::max(inside.x() - 100, 0));
        QApplication::processEvents();
        m.tileListPanel().tileList()->clearSelectedRow();
        QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen(m, inside));
        QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{tile});
        QCOMPARE(m.tileListPanel().tileList()->currentRow(), tile);
    }
    // Ctrl adds a tile to the selection and takes it away again.
    const QPoint first = pixelOfColor(result, kFills[0]);
    m.previewPane().previewArea()->horizontalScrollBar()->setValue(std::max(first.x() - 100, 0));
    QApplication::processEvents();
    QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::ControlModifier, onScreen(m, first));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{0, 3}));
    QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::ControlModifier, onScreen(m, first));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{3});
}

void PreviewPickingTest::overlappingFramesGoToTheTopmostTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.generalSettings().frameWidthBox()->setText(QStringLiteral("9"));
    f.addTile(QStringLiteral("W"));
    f.addTile(QStringLiteral("W"));
    // Neighbours with one frame colour share one frame line: the boxes overlap there, and the
    // later tile is drawn over the earlier.
    const StripDrawing& drawing = m.workspace.renderer.lastDrawing();
    QCOMPARE(drawing.tiles.size(), std::size_t(2));
    const int x = drawing.tiles[1].left;
    QVERIFY(x < drawing.tiles[0].right);
    const int y = (drawing.tiles[1].top + drawing.tiles[1].bottom) / 2;
    QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{1});
    QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x - 1, y));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{0});
}

void PreviewPickingTest::clickBesideTheStripSelectsNone()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.w().tileEditor().shapeBox()->setCurrentIndex(2);
    f.addTile(QStringLiteral("W"));
    m.tileListPanel().tileList()->selectRow(0);
    const int width = m.workspace.renderer.imageWidth(), height = m.workspace.renderer.imageHeight();
    // The circle's box corner is outside the circle; right of the strip there is no tile.
    QCOMPARE(m.picking().tileAt(QPoint(1, 1)), -1);
    QCOMPARE(m.picking().tileAt(QPoint(width / 2, height / 2)), 0);
    QTest::mouseClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(width + 20, height / 2));
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>());
}

// At 200 % and 300 % each strip pixel stands on a square of the viewport's pixels: a click on
// the second tile as it is shown there selects it, and its outline surrounds it as shown.
void PreviewPickingTest::clickAtAZoomSelectsTheTileShownThere()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("P"));
    f.addTile(QStringLiteral("Q"));
    PreviewArea& area = *m.previewPane().previewArea();
    const TileDrawing second = m.workspace.renderer.lastDrawing().tiles[1];
    for (const int zoom : {2, 3}) {
        area.setZoom(zoom);
        area.horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        const QPoint shown(zoom * (second.left + second.right) / 2, zoom * (second.top + second.bottom) / 2);
        QCOMPARE(m.picking().tileAt(shown), 1);
        // The same viewport point holds the first tile's strip pixel only unzoomed.
        QCOMPARE(m.picking().tileAt(QPoint(zoom * (second.left + 2), zoom * (second.top + 2))), 1);
        m.tileListPanel().tileList()->selectRow(1);
        const QRect box = m.picking().boxOf(1);
        QCOMPARE(box.left(), zoom * second.left);
        QCOMPARE(box.right(), zoom * second.right - 1);
    }
}

void PreviewPickingTest::doubleClickLoadsTheTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("P"));
    m.tileEditor().heightBox()->setText(QStringLiteral("44"));
    f.addTile(QStringLiteral("Q"));
    m.tileEditor().heightBox()->setText(QStringLiteral("30"));
    const StripDrawing& drawing = m.workspace.renderer.lastDrawing();
    const QPoint inFirst((drawing.tiles[0].left + drawing.tiles[0].right) / 2, drawing.tiles[0].bottom - 5);
    QTest::mouseDClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, inFirst);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{0});
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("P"));
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("30"));
    const QPoint inSecond((drawing.tiles[1].left + drawing.tiles[1].right) / 2, drawing.tiles[1].bottom - 5);
    QTest::mouseDClick(m.previewPane().previewArea()->viewport(), Qt::LeftButton, Qt::NoModifier, inSecond);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("Q"));
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("44"));
}

void PreviewPickingTest::tooltipNamesTheTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("あ"));
    f.addTile(QStringLiteral("い"));
    const TileDrawing& second = m.workspace.renderer.lastDrawing().tiles[1];
    const QPoint at((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    QWidget* viewport = m.previewPane().previewArea()->viewport();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("2: い"));
    QToolTip::hideText();
}

void PreviewPickingTest::outlineShowsOnScreenOnlyNeverInAnExport()
{
    WindowFixture f;
    MainWindow& m = f.w();
    addOneOfEachShape(f);
    QWidget* viewport = m.previewPane().previewArea()->viewport();
    const QString plain = dir.filePath(QStringLiteral("plain.bmp"));
    f.dialogs.saveAnswers = {FileChoice{plain, 1}};
    m.command(CommandId::Export)->trigger();
    QApplication::processEvents();
    const QImage unselectedScreen = viewport->grab().toImage();

    m.tileListPanel().tileList()->selectRows({0, 1, 2, 3});
    QApplication::processEvents();
    const QImage selectedScreen = viewport->grab().toImage();
    // On the screen the outline runs along each tile's box: the top-left pixel of the second
    // tile's box changed, and it did not in the canvas the preview paints from.
    const QRect box = m.picking().boxOf(1);
    QVERIFY(!box.isEmpty());
    QVERIFY(selectedScreen.pixelColor(box.topLeft()) != unselectedScreen.pixelColor(box.topLeft()));
    QCOMPARE(surfaceImage(m.previewPane().previewArea()->canvas()).pixelColor(box.topLeft()), unselectedScreen.pixelColor(box.topLeft()));

    const QString selected = dir.filePath(QStringLiteral("selected.bmp"));
    f.dialogs.saveAnswers = {FileChoice{selected, 1}};
    m.command(CommandId::Export)->trigger();
    QVERIFY(!fileContents(plain).isEmpty());
    QCOMPARE(fileContents(selected), fileContents(plain));
    m.command(CommandId::CopyImage)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             surfaceImage(m.workspace.renderer.resultBitmap()).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(f.dialogs.errors, QStringList());
}

namespace {

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(viewport, &event);
}

// The tiles' texts, in list order.
QString texts(const MainWindow& m)
{
    QString all;
    for (int i = 0; i < m.workspace.document.textList.count(); ++i)
        all += QString::fromStdString(m.workspace.document.textList.at(i)).right(1);
    return all;
}

} // namespace

void PreviewPickingTest::draggedTilesMoveWhereTheyAreDroppedInOneStep()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* text : {"A", "B", "C", "D"})
        f.addTile(QString::fromLatin1(text));
    PreviewArea& area = *m.previewPane().previewArea();
    area.horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    QWidget* viewport = area.viewport();
    PreviewPicking& picking = m.picking();
    auto middle = [&](int row) { return picking.boxOf(row).center(); };
    const int steps = m.history().stack().count();

    // A: pressed, dragged past C's middle, dropped before D.
    const QPoint from = middle(0);
    const QPoint beforeD(picking.boxOf(3).left() + 2, from.y());
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{0});
    const QImage still = viewport->grab().toImage();
    sendMouse(viewport, QEvent::MouseMove, from + QPoint(QApplication::startDragDistance() + 1, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, beforeD, Qt::LeftButton);
    QCOMPARE(picking.dragGap(), 3);
    // The insertion mark stands at D's left edge, black between white.
    const QImage dragging = viewport->grab().toImage();
    const QRect mark = picking.markOf(3);
    QCOMPARE(mark.width(), 4);
    QCOMPARE(dragging.pixelColor(mark.left(), 5), QColor(Qt::white));
    QCOMPARE(dragging.pixelColor(mark.left() + 1, 5), QColor(Qt::black));
    QCOMPARE(dragging.pixelColor(mark.left() + 2, 5), QColor(Qt::black));
    QCOMPARE(dragging.pixelColor(mark.right(), 5), QColor(Qt::white));
    QVERIFY(dragging != still);
    sendMouse(viewport, QEvent::MouseButtonRelease, beforeD, Qt::NoButton);
    QCOMPARE(texts(m), QStringLiteral("BCAD"));
    QCOMPARE(picking.dragGap(), -1);
    QCOMPARE(m.history().stack().count(), steps + 1);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{2});
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(texts(m), QStringLiteral("ABCD"));

    // A selection of two, B and D: a plain press on one of them keeps both, and the drag to the
    // front takes both there, in their order.
    m.tileListPanel().tileList()->selectRows({1, 3});
    const QPoint fromD = middle(3);
    sendMouse(viewport, QEvent::MouseButtonPress, fromD, Qt::LeftButton);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), (std::vector<int>{1, 3}));
    sendMouse(viewport, QEvent::MouseMove, QPoint(picking.boxOf(0).left() + 1, fromD.y()), Qt::LeftButton);
    QCOMPARE(picking.dragGap(), 0);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(picking.boxOf(0).left() + 1, fromD.y()), Qt::NoButton);
    QCOMPARE(texts(m), QStringLiteral("BDAC"));
    QCOMPARE(m.history().stack().count(), steps + 1);
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(texts(m), QStringLiteral("ABCD"));

    // A plain click without a drag on a tile of the selection picks it alone; a drag that
    // ends where the tile stands, or one that starts beside the strip, moves nothing.
    m.tileListPanel().tileList()->selectRows({1, 3});
    sendMouse(viewport, QEvent::MouseButtonPress, middle(1), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, middle(1), Qt::NoButton);
    QCOMPARE(m.tileListPanel().tileList()->selectedRows(), std::vector<int>{1});
    sendMouse(viewport, QEvent::MouseButtonPress, middle(1), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, middle(1) + QPoint(QApplication::startDragDistance() + 1, 0), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, middle(1) + QPoint(QApplication::startDragDistance() + 1, 0), Qt::NoButton);
    const QPoint beside(viewport->width() - 3, viewport->height() - 3);
    sendMouse(viewport, QEvent::MouseButtonPress, beside, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(picking.dragGap(), -1);
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
    QCOMPARE(texts(m), QStringLiteral("ABCD"));
    // Esc during a drag ends it where it is: the release moves nothing.
    sendMouse(viewport, QEvent::MouseButtonPress, middle(1), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, middle(3), Qt::LeftButton);
    QCOMPARE(picking.dragGap(), 3);
    QTest::keyClick(&area, Qt::Key_Escape);
    QCOMPARE(picking.dragGap(), -1);
    sendMouse(viewport, QEvent::MouseButtonRelease, middle(3), Qt::NoButton);
    QCOMPARE(texts(m), QStringLiteral("ABCD"));
    // No step since the last undo.
    QCOMPARE(m.history().stack().index(), steps);
    QCOMPARE(m.history().stack().count(), steps + 1);
}

QTEST_MAIN(PreviewPickingTest)
#include "preview_picking_test.moc"
