// The view follows the edits: after Add, Insert, Paste, Duplicate, a move, Undo and Redo on a
// strip far longer than a small window, the tile list and the preview both show the tile the
// command placed, though both were scrolled to the strip's start (or, for a tile near the
// start, its end). A settings step and a removal leave both where they were.
#include "window_test_support.h"

#include "ui/preview_area.h"
#include "ui/preview_picking.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

using namespace pelvoran;

namespace {

constexpr int kTiles = 80;

// A project file of kTiles tiles "T0", "T1", ...
QString writeLongStrip(const QTemporaryDir& dir)
{
    std::string texts, heights, zeros, colors, shapes, places;
    for (int i = 0; i < kTiles; ++i) {
        const char* comma = i ? "," : "";
        texts += comma + ("T" + std::to_string(i));
        heights += std::string(comma) + "30";
        zeros += std::string(comma) + "0";
        colors += std::string(comma) + "16777215";
        shapes += std::string(comma) + "0";
        places += std::string(comma) + "3";
    }
    const std::vector<std::string> lines = {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", texts, heights, zeros,
                                            zeros, colors, zeros, shapes, places};
    std::vector<const char*> pointers;
    for (const std::string& line : lines)
        pointers.push_back(line.c_str());
    const QString path = dir.filePath(QStringLiteral("long.pvd"));
    writeProjectFile(QFile::encodeName(path).toStdString(), pointers);
    return path;
}

bool rowInView(MainWindow& m, int row)
{
    TileListView* list = m.tileListPanel().tileList();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    return !rect.isEmpty() && list->viewport()->rect().contains(rect);
}

bool tileInView(MainWindow& m, int row)
{
    const QRect box = m.picking().boxOf(row);
    return !box.isEmpty() && m.previewPane().previewArea()->viewport()->rect().contains(box);
}

void scrollTo(MainWindow& m, bool end)
{
    TileListView* list = m.tileListPanel().tileList();
    QScrollBar* listBar = list->verticalScrollBar();
    QScrollBar* previewBar = m.previewPane().previewArea()->horizontalScrollBar();
    listBar->setValue(end ? listBar->maximum() : 0);
    previewBar->setValue(end ? previewBar->maximum() : 0);
}

struct Case {
    const char* name;
    bool fromEnd;                              // both views scrolled to the end before the command
    std::function<void(WindowFixture&)> select; // before the views are scrolled away
    std::function<void(WindowFixture&)> act;
    int shown;                                 // the row that must be in view afterwards
};

} // namespace

class WindowViewFollowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
        path = writeLongStrip(dir);
    }
    void listAndPreviewShowThePlacedTile();
    void settingsAndRemovalsLeaveTheViewWhereItWas();

private:
    WindowFixture& open(WindowFixture& f)
    {
        f.w().resize(420, f.w().height());
        QApplication::processEvents();
        f.openAnsweringYes(path);
        return f;
    }

    QTemporaryDir dir;
    QString path;
};

void WindowViewFollowsTest::listAndPreviewShowThePlacedTile()
{
    auto selectRow = [](int row) { return [row](WindowFixture& f) { f.w().tileListPanel().tileList()->selectRow(row); }; };
    auto none = [](WindowFixture&) {};
    auto trigger = [](CommandId id) { return [id](WindowFixture& f) { f.w().command(id)->trigger(); }; };
    const std::vector<Case> cases = {
        {"add", false, none, [](WindowFixture& f) { f.addTile(QStringLiteral("new")); }, kTiles},
        {"insert", false, selectRow(60),
         [](WindowFixture& f) {
             f.w().tileEditor().textBox()->setText(QStringLiteral("new"));
             f.click(f.w().tileEditor().insertButton());
         },
         60},
        {"insert near the start", true, selectRow(2),
         [](WindowFixture& f) {
             f.w().tileEditor().textBox()->setText(QStringLiteral("new"));
             f.click(f.w().tileEditor().insertButton());
         },
         2},
        {"paste", false,
         [](WindowFixture& f) {
             f.w().tileListPanel().tileList()->selectRow(1);
             f.w().command(CommandId::CopyTiles)->trigger();
             f.w().tileListPanel().tileList()->selectRow(50);
         },
         trigger(CommandId::PasteTiles), 50},
        {"duplicate", false, selectRow(55), trigger(CommandId::DuplicateTiles), 56},
        {"move down", false, selectRow(40), trigger(CommandId::MoveDown), 41},
        {"move up near the start", true, selectRow(3), trigger(CommandId::MoveUp), 2},
        // A drag in the list moves the row it selected.
        {"drag", false, selectRow(0), [](WindowFixture& f) { f.w().tileCommands().moveTile(0, 70, QStringLiteral("移動")); }, 70},
        {"undo a delete", false,
         [](WindowFixture& f) {
             f.w().tileListPanel().tileList()->selectRow(65);
             f.click(f.w().tileEditor().deleteButton());
         },
         trigger(CommandId::Undo), 65},
        {"redo an add", false,
         [](WindowFixture& f) {
             f.addTile(QStringLiteral("new"));
             f.w().command(CommandId::Undo)->trigger();
         },
         trigger(CommandId::Redo), kTiles},
        {"undo a move", true,
         [](WindowFixture& f) { f.w().tileCommands().moveTile(5, 75, QStringLiteral("移動")); },
         trigger(CommandId::Undo), 5},
    };
    for (const Case& c : cases) {
        WindowFixture f;
        MainWindow& m = open(f).w();
        QCOMPARE(m.workspace.document.tileCount(), kTiles);
        QVERIFY(m.previewPane().previewArea()->horizontalScrollBar()->maximum() > 0);
        c.select(f);
        scrollTo(m, c.fromEnd);
        QApplication::processEvents();
        // Away from the row before the command, also where the row is already there.
        if (c.shown < m.workspace.document.tileCount()) {
            QVERIFY2(!rowInView(m, c.shown), c.name);
            QVERIFY2(!tileInView(m, c.shown), c.name);
        }
        c.act(f);
        QApplication::processEvents();
        QVERIFY2(rowInView(m, c.shown), c.name);
        QVERIFY2(tileInView(m, c.shown), c.name);
        QCOMPARE(f.dialogs.errors, QStringList());
    }
}

void WindowViewFollowsTest::settingsAndRemovalsLeaveTheViewWhereItWas()
{
    WindowFixture f;
    MainWindow& m = open(f).w();
    TileListView* list = m.tileListPanel().tileList();
    QScrollBar* previewBar = m.previewPane().previewArea()->horizontalScrollBar();
    // The list keeps its current row in view, as it always did; the preview stays.
    list->selectRow(70);
    scrollTo(m, false);
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(previewBar->value(), 0);
    // A settings box's step, done and undone: the tiles are the same ones.
    scrollTo(m, false);
    m.generalSettings().marginBox()->setText(QStringLiteral("7"));
    QTest::keyClick(m.generalSettings().marginBox(), Qt::Key_Return);
    m.command(CommandId::Undo)->trigger();
    m.command(CommandId::Redo)->trigger();
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QCOMPARE(previewBar->value(), 0);
    QCOMPARE(f.dialogs.errors, QStringList());
}

QTEST_MAIN(WindowViewFollowsTest)
#include "window_view_follows_test.moc"
