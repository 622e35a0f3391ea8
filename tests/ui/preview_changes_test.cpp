// The preview after a render of changes, which paints only the columns from the first change
// on, shows the very pixels of a whole render's repaint: after every kind of edit, in every
// anti-aliasing mode, scrolled or not, with the strip under the label or beside it; and the
// result's image, whose rows keep room for a wider strip, reads as its pixels.
#include "window_test_support.h"

#include "ui/preview_area.h"
#include "ui/surface_image.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace pelvoran;

// Runs one series of edits per data row on a single window and document, so each edit starts from
// what the ones before it left. After an edit the test checks the result's image against the
// result's own pixels and keeps a copy of the preview canvas. It then makes the renderer forget
// its last render, refreshes, and expects the whole repaint to match the copy. A count of the
// renders that were not whole makes sure the comparison was not merely one whole render against
// another.
class PreviewChangesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void editsShowWhatAWholeRenderShows_data();
    void editsShowWhatAWholeRenderShows();
};

void PreviewChangesTest::editsShowWhatAWholeRenderShows_data()
{
    // An index into the modes array of the test: 0 for none, 1 for 2x2, 2 for 4x4.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("scrolledToMiddle");
    QTest::newRow("none, short") << 0 << 6 << QStringLiteral("30") << false;
    QTest::newRow("2x2, short") << 1 << 6 << QStringLiteral("30") << false;
    QTest::newRow("4x4, short") << 2 << 6 << QStringLiteral("30") << false;
    QTest::newRow("none, long, scrolled") << 0 << 60 << QStringLiteral("30") << true;
    QTest::newRow("4x4, long, scrolled") << 2 << 60 << QStringLiteral("30") << true;
    QTest::newRow("4x4, long, at the start") << 2 << 60 << QStringLiteral("30") << false;
    QTest::newRow("none, under the label") << 0 << 12 << QStringLiteral("110") << false;
}

void PreviewChangesTest::editsShowWhatAWholeRenderShows()
{
    QFETCH(int, mode);
    QFETCH(int, tiles);
    QFETCH(QString, height);
    QFETCH(bool, scrolledToMiddle);
    WindowFixture f;
    MainWindow& m = f.w();
    const CommandId modes[] = {CommandId::NoAntialias, CommandId::Antialias2x2, CommandId::Antialias4x4};
    m.command(modes[mode])->trigger();
    m.tileEditor().heightBox()->setText(height);
    // Texts of different widths, added in turn: 6 tiles get A, 山, Wg, 花鳥, A, 山.
    const QString texts[] = {QStringLiteral("A"), QStringLiteral("山"), QStringLiteral("Wg"), QStringLiteral("花鳥")};
    for (int i = 0; i < tiles; ++i)
        f.addTile(texts[i % 4]);
    PreviewArea& area = *m.previewPane().previewArea();
    TileListView& list = *m.tileListPanel().tileList();
    // The middle is worked out anew on each call, because the edits change the strip's width and
    // with it the scroll range. The events are processed so that the scrolling is done before the
    // edit starts.
    const auto scroll = [&] {
        QScrollBar* across = area.horizontalScrollBar();
        across->setValue(scrolledToMiddle ? across->maximum() / 2 : 0);
        QApplication::processEvents();
    };
    // A row past the end becomes the last one, as the list grows and shrinks during the series.
    const auto select = [&](int row) { list.selectRow(std::min(row, m.workspace.document.tileCount() - 1)); };

    // The order matters: undo needs the paste before it, and redo needs the undo. "tiles" stays
    // the starting count, so tiles / 2 is row 3 for 6 tiles and row 30 for 60, whatever the list
    // holds by then.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"add", [&] { f.addTile(QStringLiteral("鳥")); }},
        {"add a narrow one", [&] { f.addTile(QStringLiteral("i")); }},
        {"insert at the start", [&] { select(0); m.tileEditor().textBox()->setText(QStringLiteral("W")); f.click(m.tileEditor().insertButton()); }},
        {"insert in the middle", [&] { select(tiles / 2); m.tileEditor().textBox()->setText(QStringLiteral("山川")); f.click(m.tileEditor().insertButton()); }},
        {"delete in the middle", [&] { select(tiles / 2 + 1); f.click(m.tileEditor().deleteButton()); }},
        {"delete the last", [&] { select(m.workspace.document.tileCount() - 1); f.click(m.tileEditor().deleteButton()); }},
        {"move up", [&] { select(tiles / 2); m.command(CommandId::MoveUp)->trigger(); }},
        {"replace", [&] { select(tiles / 3); m.tileEditor().textBox()->setText(QStringLiteral("g")); m.command(CommandId::ReplaceTile)->trigger(); }},
        {"copy and paste", [&] { select(1); m.command(CommandId::CopyTiles)->trigger(); select(tiles / 2); m.command(CommandId::PasteTiles)->trigger(); }},
        {"undo", [&] { m.command(CommandId::Undo)->trigger(); }},
        {"redo", [&] { m.command(CommandId::Redo)->trigger(); }},
    };
    // Counts the edits whose render was not whole. Of the 11 edits, at most three may fall back to
    // a whole render for the check at the end to hold.
    int changedOnly = 0;
    for (const auto& [name, edit] : edits) {
        scroll();
        edit();
        QApplication::processEvents();
        // Has to be read before the refresh below, whose forced render replaces the answer.
        const bool whole = m.workspace.renderer.lastRenderWasWhole();
        changedOnly += !whole;
        // The result as the window's images read it (its rows may have room to grow).
        const RasterSurface& result = m.workspace.renderer.resultBitmap();
        // If the image took the row length from the width alone, rows with spare room would read
        // shifted, more so with each row down.
        const QImage read = surfaceImage(result);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                if (read.pixel(x, y) != result.scanLine(y)[x])
                    QFAIL(qPrintable(QStringLiteral("%1: the result's image differs at (%2, %3)").arg(QLatin1String(name)).arg(x).arg(y)));
        // The copy keeps these pixels apart from the canvas. An image that shared them would
        // change with the repaint below and always compare equal.
        const QImage shown = surfaceImage(area.canvas()).copy();
        const int scrolledTo = area.horizontalScrollBar()->value();
        // The same strip rendered whole and the area repainted as a whole.
        m.workspace.renderer.forgetLastRender();
        f.click(m.generalSettings().refreshButton());
        QApplication::processEvents();
        // Without this check, a refresh that again rendered only changes would be compared with
        // itself.
        QVERIFY2(m.workspace.renderer.lastRenderWasWhole(), name);
        // The canvas shows the scrolled part, so a moved scroll bar would make the images differ
        // for a reason other than the painting.
        QCOMPARE(area.horizontalScrollBar()->value(), scrolledTo);
        if (surfaceImage(area.canvas()) != shown) {
            const QImage repainted = surfaceImage(area.canvas());
            // Searches column by column from the left, so the message names the leftmost differing
            // column. It stays -1 when no pixel differs, as when only the sizes do.
            int firstX = -1;
            for (int x = 0; x < shown.width() && firstX < 0; ++x)
                for (int y = 0; y < shown.height(); ++y)
                    if (shown.pixel(x, y) != repainted.pixel(x, y)) {
                        firstX = x;
                        break;
                    }
            QFAIL(qPrintable(QStringLiteral("%1: the preview differs from column %2 on (changes only: %3)")
                                 .arg(QLatin1String(name)).arg(firstX).arg(!whole)));
        }
    }
    // Most edits took the path of the changed columns; the test compares that path.
    QVERIFY(changedOnly >= 8);
}

QTEST_MAIN(PreviewChangesTest)
#include "preview_changes_test.moc"
