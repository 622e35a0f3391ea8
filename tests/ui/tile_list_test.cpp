// The tile list rows on their pixels (fill, text at x 33, height text at x 120 on the same
// bottom, the "反" mark), rows that cannot be drawn, the rows in the real list, the focus frame
// and the keyboard search.
#include "window_test_support.h"

#include "document/system_error.h"
#include "render/raster_surface.h"
#include "ui/tile_list_view.h"
#include "ui/tile_row_drawing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/qt_color.h"

using namespace pelvoran;

namespace {

constexpr int kWidth = 217;
constexpr int kRow = 16;

TileDocument oneTile(const char* text, const char* height, const char* invert, ColorValue fill, ColorValue textColor)
{
    TileDocument d;
    d.appendTile(TileValues{cp(text), height, invert, std::to_string(textColor), std::to_string(fill), "0", "0", "3"},
                 cp(text));
    return d;
}

RasterSurface drawnRow(const TileDocument& d, int index = 0)
{
    RasterSurface row;
    row.setSize(kWidth, kRow);
    row.setFont(tileListFont());
    drawTileRow(row, d, index, {0, 0, kWidth, kRow});
    return row;
}

// Pixels of the columns [x0, x1) and rows [y0, y1) that are not `colour`.
int countOther(const DrawingSurface& s, int x0, int x1, ColorValue colour, int y0 = 0, int y1 = kRow)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += s.pixel(x, y) != colour;
    return n;
}

int countOf(const DrawingSurface& s, int x0, int x1, ColorValue colour)
{
    return (x1 - x0) * kRow - countOther(s, x0, x1, colour);
}

// The lowest row holding a pixel other than `colour` in the columns [x0, x1).
int lowestInk(const DrawingSurface& s, int x0, int x1, ColorValue colour)
{
    for (int y = kRow - 1; y >= 0; --y)
        if (countOther(s, x0, x1, colour, y, y + 1) > 0)
            return y;
    return -1;
}

// Pixels of the columns [x0, x1) nearer to `ink` than to `fill`: glyphs are anti-aliased.
int countNearer(const DrawingSurface& s, int x0, int x1, ColorValue ink, ColorValue fill)
{
    const auto distance = [](ColorValue a, ColorValue b) {
        return std::abs(redOf(a) - redOf(b)) + std::abs(greenOf(a) - greenOf(b)) + std::abs(blueOf(a) - blueOf(b));
    };
    int n = 0;
    for (int y = 0; y < kRow; ++y)
        for (int x = x0; x < x1; ++x)
            n += distance(s.pixel(x, y), ink) < distance(s.pixel(x, y), fill);
    return n;
}

// Pixels of the columns [x0, x1) that are grey (black, white or between): no fill colour.
int countNeutral(const DrawingSurface& s, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < kRow; ++y)
        for (int x = x0; x < x1; ++x) {
            const ColorValue c = s.pixel(x, y);
            n += redOf(c) == greenOf(c) && greenOf(c) == blueOf(c);
        }
    return n;
}

int markWidth()
{
    RasterSurface s;
    s.setFont(tileListFont());
    return s.textWidth(cp("反"));
}

} // namespace

class TileListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }

    void rowPixels_data();
    void rowPixels();
    void heightTextStandsOnTheTextsBottom();
    void tileTextIsDrawnBold();
    void rowThatCannotBeDrawnStopsAtTheFailingStep_data();
    void rowThatCannotBeDrawnStopsAtTheFailingStep();
    void listShowsEachRowFromItsOwnIndexAfterScrolling();
    void selectedRowShowsByItsFrameAlsoWithoutTheFocus();
    void selectedRowsCarryAMarkerWithAndWithoutTheFocus();
    void selectionScreenshot();
    void keyboardSearchByFirstCharacterIgnoringCase();
};

void TileListTest::rowPixels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("invert");
    QTest::addColumn<ColorValue>("fill");
    QTest::addColumn<ColorValue>("textColor");
    QTest::addColumn<bool>("marked");
    const ColorValue green = colorOf(0, 200, 0), blue = colorOf(0, 0, 160);
    QTest::newRow("plain") << QStringLiteral("A") << QStringLiteral("0") << green << blue << false;
    QTest::newRow("inverted -1") << QStringLiteral("山") << QStringLiteral("-1") << green << blue << true;
    QTest::newRow("stored 1") << QStringLiteral("A") << QStringLiteral("1") << green << blue << true;
    QTest::newRow("stored True") << QStringLiteral("A") << QStringLiteral("True") << green << blue << true;
    QTest::newRow("empty flag") << QStringLiteral("A") << QString() << green << blue << true;
    QTest::newRow("white on black") << QStringLiteral("W") << QStringLiteral("0") << kBlack << kWhite << false;
    QTest::newRow("empty text") << QString() << QStringLiteral("0") << green << blue << false;
}

void TileListTest::rowPixels()
{
    QFETCH(QString, text);
    QFETCH(QString, invert);
    QFETCH(ColorValue, fill);
    QFETCH(ColorValue, textColor);
    QFETCH(bool, marked);
    const QByteArray utf8 = text.toUtf8();
    const TileDocument d = oneTile(utf8.constData(), "30", invert.toUtf8().constData(), fill, textColor);
    const RasterSurface row = drawnRow(d);
    const int w = markWidth();

    // Left of the mark, between the mark and the text, and the rest of the row: the fill.
    QCOMPARE(countOther(row, 0, 3, fill), 0);
    // (An anti-aliased glyph may reach one column beyond its cell.)
    QCOMPARE(countOther(row, marked ? 3 + w + 1 : 3, 32, fill), 0);
    QCOMPARE(countOther(row, 170, kWidth, fill), 0);
    if (marked) {
        // White "反" on black over the whole row height.
        QVERIFY(w >= 12);
        QCOMPARE(countNeutral(row, 3, 3 + w), w * kRow);
        QVERIFY(countOf(row, 3, 3 + w, kBlack) > w * 4);
        QVERIFY(countNearer(row, 3, 3 + w, kWhite, kBlack) > 10);
    }
    // The tile text from x 33, the height text "(30)" from x 120, both in the text colour.
    if (text.isEmpty()) {
        QCOMPARE(countOther(row, 33, 120, fill), 0);
    } else {
        QVERIFY(countOther(row, 33, 60, fill) > 5);
        QVERIFY(countNearer(row, 33, 60, textColor, fill) > 5);
    }
    QCOMPARE(countOther(row, 115, 120, fill), 0);
    QVERIFY(countOther(row, 120, 150, fill) > 5);
    QVERIFY(countNearer(row, 120, 150, textColor, fill) > 5);
}

void TileListTest::heightTextStandsOnTheTextsBottom()
{
    // "g" and "(" reach below the baseline alike; the small text's cell ends where the big one's does.
    const TileDocument d = oneTile("(", "(", "0", kWhite, kBlack);
    const RasterSurface row = drawnRow(d);
    const int big = lowestInk(row, 33, 60, kWhite);
    const int small = lowestInk(row, 120, 150, kWhite);
    QVERIFY(big > 8);
    QVERIFY(std::abs(big - small) <= 2);
    // Its top stays below the row's top by the difference of the two cell heights.
    QCOMPARE(countOther(row, 120, 150, kWhite, 0, 3), 0);
}

void TileListTest::tileTextIsDrawnBold()
{
    const TileDocument d = oneTile("Wm", "30", "0", kWhite, kBlack);
    const RasterSurface row = drawnRow(d);
    // The same text alone at x 33 in the list's font, bold and regular.
    const auto textAlone = [](bool bold) {
        RasterSurface s;
        s.setSize(kWidth, kRow);
        s.setFont(tileListFont());
        s.setBrushColor(kWhite);
        s.fillRect({0, 0, kWidth, kRow});
        s.setFontColor(kBlack);
        s.setFontBold(bold);
        s.drawText(33, 0, "Wm");
        return s;
    };
    const auto differing = [&row](const RasterSurface& other) {
        int n = 0;
        for (int y = 0; y < kRow; ++y)
            for (int x = 33; x < 115; ++x)
                n += row.pixel(x, y) != other.pixel(x, y);
        return n;
    };
    QCOMPARE(differing(textAlone(true)), 0);
    QVERIFY(differing(textAlone(false)) > 10);
}

void TileListTest::rowThatCannotBeDrawnStopsAtTheFailingStep_data()
{
    QTest::addColumn<int>("list"); // 4: text colour, 5: fill colour
    QTest::addColumn<bool>("filled");
    QTest::newRow("fill colour x") << 5 << false;
    QTest::newRow("text colour x") << 4 << true;
}

void TileListTest::rowThatCannotBeDrawnStopsAtTheFailingStep()
{
    QFETCH(int, list);
    QFETCH(bool, filled);
    const ColorValue fill = colorOf(10, 20, 30);
    TileDocument d = oneTile("A", "30", "-1", fill, kBlack);
    (list == 4 ? d.textColorList : d.fillColorList).set(0, std::string(1, 'x'));
    RasterSurface row;
    row.setSize(kWidth, kRow);
    row.setFont(tileListFont());
    try {
        drawTileRow(row, d, 0, {0, 0, kWidth, kRow});
        QFAIL("the row was drawn");
    } catch (const SystemError& e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("'x' は整数ではありません"));
    }
    QCOMPARE(countOther(row, 0, kWidth, filled ? fill : kWhite), 0);

    // A row past the end of a shorter list.
    TileDocument shorter = oneTile("A", "30", "0", fill, kBlack);
    shorter.invertList.clear();
    RasterSurface second;
    second.setSize(kWidth, kRow);
    second.setFont(tileListFont());
    QVERIFY_THROWS_EXCEPTION(SystemError, drawTileRow(second, shorter, 0, {0, 0, kWidth, kRow}));
}

void TileListTest::listShowsEachRowFromItsOwnIndexAfterScrolling()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (int i = 0; i < 12; ++i)
        f.addTile(QString::number(i));
    // Give each tile its own fill, as a loaded file could.
    for (int i = 0; i < 12; ++i)
        m.workspace.document.fillColorList.set(i, std::to_string(colorOf(10 * i, 100, 200)));
    m.tileListPanel().tileList()->scrollToBottom();
    QApplication::processEvents();
    const QImage shown = m.tileListPanel().tileList()->viewport()->grab().toImage();
    const int lastTop = m.tileListPanel().tileList()->visualRect(m.tileListPanel().tileList()->model()->index(11, 0)).top();
    QVERIFY(lastTop > 0);
    QCOMPARE(colorValueOf(shown.pixelColor(1, lastTop + 8)), colorOf(110, 100, 200));
    QCOMPARE(colorValueOf(shown.pixelColor(1, lastTop - kRow + 8)), colorOf(100, 100, 200));
    QCOMPARE(m.tileListPanel().tileList()->visualRect(m.tileListPanel().tileList()->model()->index(11, 0)).height(), kRow);
}

void TileListTest::selectedRowShowsByItsFrameAlsoWithoutTheFocus()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    const QImage unselected = m.tileListPanel().tileList()->viewport()->grab().toImage();
    // With the focus in the list: a dotted frame around the focused row, nothing else changes.
    m.tileListPanel().tileList()->selectRow(1);
    m.tileListPanel().tileList()->setFocus();
    QVERIFY(m.tileListPanel().tileList()->hasFocus());
    const QImage focused = m.tileListPanel().tileList()->viewport()->grab().toImage();
    QVERIFY(focused != unselected);
    for (int y = 0; y < kRow; ++y)
        for (int x = 0; x < 100; ++x)
            QCOMPARE(focused.pixel(x, y), unselected.pixel(x, y));
    QVERIFY(focused.pixel(0, kRow) != unselected.pixel(0, kRow) || focused.pixel(1, kRow) != unselected.pixel(1, kRow));
    // Focus on a button: the selected row keeps its frame, so it stays in sight.
    m.tileEditor().insertButton()->setFocus();
    QVERIFY(!m.tileListPanel().tileList()->hasFocus());
    QCOMPARE(m.tileListPanel().tileList()->viewport()->grab().toImage(), focused);
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 1);
    // No row selected: no frame.
    m.tileListPanel().tileList()->clearSelectedRow();
    QCOMPARE(m.tileListPanel().tileList()->viewport()->grab().toImage(), unselected);
}

namespace {

// Pixels of `colour` in the marker's place of row `row`, and pixels outside it that differ
// between `a` and `b` (the row's own drawing, its edges where a focus frame goes aside).
int markerPixels(const QImage& shown, int row, const QColor& colour)
{
    int count = 0;
    for (int y = row * kRow + 1; y < (row + 1) * kRow - 1; ++y)
        for (int x = kSelectionMarkerLeft; x < kSelectionMarkerLeft + kSelectionMarkerWidth; ++x)
            count += shown.pixelColor(x, y) == colour;
    return count;
}

int changedOutsideMarker(const QImage& a, const QImage& b, int row)
{
    int count = 0;
    for (int y = row * kRow + 1; y < (row + 1) * kRow - 1; ++y)
        for (int x = 1; x < 200; ++x)
            if (x < kSelectionMarkerLeft || x >= kSelectionMarkerLeft + kSelectionMarkerWidth)
                count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

void TileListTest::selectedRowsCarryAMarkerWithAndWithoutTheFocus()
{
    WindowFixture f;
    MainWindow& m = f.w();
    TileListView* list = m.tileListPanel().tileList();
    for (const char* text : {"A", "B", "C", "D"})
        f.addTile(QString::fromUtf8(text));
    m.tileEditor().textBox()->setFocus();
    list->clearSelectedRow();
    const QImage unselected = list->viewport()->grab().toImage();
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    // The marker's inside is the highlight; its outline black or white against it.
    const int inside = (kSelectionMarkerWidth - 2) * (kRow - 6);

    // Rows 1 and 3 of a selection made with Ctrl: the current row alone has the focus frame.
    list->selectRows({1, 3}, 3);
    list->setFocus();
    QVERIFY(list->hasFocus());
    const QImage focused = list->viewport()->grab().toImage();
    m.tileEditor().insertButton()->setFocus();
    QVERIFY(!list->hasFocus());
    const QImage unfocused = list->viewport()->grab().toImage();
    for (const QImage& shown : {focused, unfocused}) {
        for (int row = 0; row < 4; ++row) {
            const bool selected = row == 1 || row == 3;
            QCOMPARE(markerPixels(shown, row, highlight), selected ? inside : 0);
            // Each row keeps its own colours beside the marker.
            QCOMPARE(changedOutsideMarker(shown, unselected, row), 0);
        }
    }

    // A highlight equal to a row's fill still shows, by the marker's outline.
    QPalette same = list->palette();
    same.setColor(QPalette::Active, QPalette::Highlight, qColorOf(kWhite));
    list->setPalette(same);
    const QImage onWhite = list->viewport()->grab().toImage();
    QCOMPARE(markerPixels(onWhite, 1, QColor(Qt::black)), 2 * (kSelectionMarkerWidth - 2) + 2 * (kRow - 4));
}

// PELVORAN_SELECTION_SCREENSHOT=file.png keeps a picture of the window with rows selected.
void TileListTest::selectionScreenshot()
{
    const QString path = qEnvironmentVariable("PELVORAN_SELECTION_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("no picture asked for");
    WindowFixture f;
    for (const char* text : {"選", "択", "反", "転", "行"}) {
        f.w().tileEditor().invertBox()->setChecked(QString::fromUtf8(text) == QStringLiteral("反"));
        f.addTile(QString::fromUtf8(text));
    }
    f.w().tileListPanel().tileList()->selectRows({0, 2, 3}, 3);
    f.w().tileListPanel().tileList()->setFocus();
    QVERIFY(f.w().grab().save(path));
}

void TileListTest::keyboardSearchByFirstCharacterIgnoringCase()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* text : {"Apple", "bee", "aunt", "Bay"})
        f.addTile(QString::fromUtf8(text));
    // Rows made by Add begin with the mark: no letter finds them.
    m.tileListPanel().tileList()->setFocus();
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_A);
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), -1);

    // Rows loaded from a file hold the bare texts.
    TileDocument& d = m.workspace.document;
    d.displayList = d.textList;
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_A, 0}, {Qt::Key_A, 2}, {Qt::Key_B, 3}, {Qt::Key_B, 1}, {Qt::Key_A, 2}, {Qt::Key_Z, 2}};
    for (const auto& step : steps) {
        QTest::keyClick(m.tileListPanel().tileList(), step.key);
        QCOMPARE(m.tileListPanel().tileList()->selectedRow(), step.row);
    }
}

QTEST_MAIN(TileListTest)
#include "tile_list_test.moc"
