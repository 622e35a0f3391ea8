// Commands in the real window on the offscreen platform, from the click (or the key) to the
// painted preview: Add in the 4 x 4 anti-aliasing mode for a strip of 20 one-kanji tiles at
// height 30 and for the heavy strip of bench/peers (200 such tiles at ScalePercent 200); and
// Add, Insert, Delete, Move, Replace, Paste, Undo and Redo on long strips (300 and 3000 tiles)
// at none and at 4 x 4.
#include "commands/workspace.h"
#include "document/cp932.h"
#include "files/project_file.h"
#include "render/raster_surface.h"
#include "ui/main_window.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// Every dialog answers "no": the benchmark opens none.
class NoDialogs final : public pelvoran::Dialogs {
public:
    bool askYesNo(const QString&) override { return false; }
    pelvoran::UnsavedAnswer askYesNoOrSave(const QString&) override { return pelvoran::UnsavedAnswer::No; }
    void showMessage(const QString&) override {}
    void showError(const QString&) override {}
    // The choosers return an empty optional, so no colour, font or file ever comes back from this
    // class.
    std::optional<pelvoran::ColorChoice> chooseColor(const pelvoran::ColorChooser&) override { return {}; }
    std::optional<pelvoran::TileFont> chooseFont(const pelvoran::TileFont&) override { return {}; }
    std::optional<pelvoran::FileChoice> chooseSaveFile(const pelvoran::FileChooser&) override { return {}; }
    std::optional<pelvoran::FileChoice> chooseOpenFile(const pelvoran::FileChooser&) override { return {}; }
};

// Goes through the widgets as a user does: the text typed into the box, then a mouse press and
// release on Add. The text is set on each call, so it does not matter what the previous Add left
// in the box. The paint is queued by Qt, so without the processEvents the call would return, and
// the timing stop, before the preview is drawn.
void clickAdd(pelvoran::MainWindow& window, const QString& text)
{
    window.tileEditor().textBox()->setText(text);
    QTest::mouseClick(window.tileEditor().addButton(), Qt::LeftButton);
    QApplication::processEvents(); // the preview's paint
}

// Adds `tiles` - 1 tiles, then measures the Add of the last one (deleted again between runs).
void addToStrip(benchmark::State& state, int tiles, const QString& scalePercent)
{
    NoDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    window.show();
    QApplication::processEvents();
    // The mode, height and scale are set before the first tile goes in, so that the whole strip is
    // built under the same settings as the Add being measured.
    window.command(pelvoran::CommandId::Antialias4x4)->trigger();
    window.tileEditor().heightBox()->setText(QStringLiteral("30"));
    window.generalSettings().scalePercentBox()->setText(scalePercent);
    const QString kanji = QStringLiteral("山川田林森花鳥風月雪空海星光夢春夏秋冬愛");
    // Leaves the strip one tile short: for 20 tiles this adds 19, and the timed click adds the
    // last. The string holds 20 kanji, so i % 20 starts it again for the long strip.
    for (int i = 0; i < tiles - 1; ++i)
        clickAdd(window, kanji.mid(i % 20, 1));
    for (auto _ : state) {
        clickAdd(window, kanji.mid((tiles - 1) % 20, 1));
        state.PauseTiming();
        // Rows count from 0, so tiles - 1 is the tile just added. Deleting it with the clock
        // stopped, and painting the result before the clock runs again, gives the next run the
        // same strip and no leftover paint to pay for.
        window.tileListPanel().tileList()->selectRow(tiles - 1);
        QTest::mouseClick(window.tileEditor().deleteButton(), Qt::LeftButton);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Each timed Add has been deleted again, so the strip must be back at tiles - 1 and still have
    // an image. Otherwise the run is reported as an error instead of giving a time for clicks that
    // did nothing.
    if (window.workspace.document.tileCount() != tiles - 1 || window.workspace.renderer.imageWidth() == 0)
        state.SkipWithError("the window did not add and delete as expected");
}

void BM_WindowAdd20Tiles4x4(benchmark::State& state) { addToStrip(state, 20, QStringLiteral("100")); }
void BM_WindowAddHeavy4x4(benchmark::State& state) { addToStrip(state, 200, QStringLiteral("200")); }
BENCHMARK(BM_WindowAdd20Tiles4x4)->Unit(benchmark::kMillisecond);
// The iterations are judged by wall-clock time here, since the library's default, the main
// thread's CPU time, leaves out waiting and work done on other threads.
BENCHMARK(BM_WindowAddHeavy4x4)->Unit(benchmark::kMillisecond)->UseRealTime();

// `tiles` one-kanji tiles at height 30, the shapes in turn.
pelvoran::TileDocument longStrip(int tiles)
{
    const char* const kanji[] = {"山", "川", "空", "海", "花", "風", "月", "星"};
    pelvoran::TileDocument document;
    pelvoran::CurrentStyle style;
    for (int i = 0; i < tiles; ++i) {
        // Text and shape are set before tileValues() and rowText() are asked for, since both are
        // read from the style. Tile 5, for example, gets 風 and shape 1, and the pairs repeat after
        // eight tiles.
        style.text = pelvoran::cp932(kanji[i % 8]);
        style.shape = i % 4;
        document.appendTile(style.tileValues(), style.rowText());
    }
    return document;
}

// A window holding a long strip, opened from a project file as the user would, rendered at
// the chosen anti-aliasing. Argument 0 is the tile count, argument 1 the factor (1 or 4).
struct LongStripWindow {
    // Declared before the window, which is constructed with a reference to it: members are built
    // in this order and destroyed in reverse, so the dialogs outlive the window.
    NoDialogs dialogs;
    pelvoran::MainWindow window{dialogs};

    // The anti-aliasing is chosen before the project is opened, and a second argument other than 4
    // means none. The temporary folder, with the project file in it, is removed when the
    // constructor ends, so the file serves for this one open and cannot be read again later.
    explicit LongStripWindow(const benchmark::State& state)
    {
        window.show();
        QApplication::processEvents();
        (state.range(1) == 4 ? window.command(pelvoran::CommandId::Antialias4x4) : window.command(pelvoran::CommandId::NoAntialias))->trigger();
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("long.pvd")).toStdString();
        pelvoran::saveProject(longStrip(static_cast<int>(state.range(0))), pelvoran::DocumentSettings{}, path);
        window.projectFiles().openProjectFile(path);
        QApplication::processEvents();
        // Comes after the open, so that 30 is the last value put into the box before the measured
        // commands run.
        window.tileEditor().heightBox()->setText(QStringLiteral("30"));
    }
    int tiles() const { return window.workspace.document.tileCount(); }
    void pressUndo() { trigger(window.command(pelvoran::CommandId::Undo)); }
    void pressRedo() { trigger(window.command(pelvoran::CommandId::Redo)); }
    // Runs the events after the command, so that the paint it causes falls inside the caller's
    // timed or paused part and does not spill into the next one.
    static void trigger(QAction* item)
    {
        item->trigger();
        QApplication::processEvents();
    }
};

// Called after the measuring loop. A strip of the wrong length, or one without an image, turns the
// result into an error.
void checkTiles(benchmark::State& state, const LongStripWindow& w, int expected)
{
    if (w.tiles() != expected || w.window.workspace.renderer.imageWidth() == 0)
        state.SkipWithError("the window did not change the strip as expected");
}

// Runs `command` on the window (the middle row selected), timed to the painted preview, and
// undoes it untimed between runs.
template <typename Command>
void commandThenUndo(benchmark::State& state, Command command)
{
    LongStripWindow w(state);
    const int tiles = w.tiles();
    // With 300 tiles this is row 150, so Insert, Delete, Move and Replace start in the middle of
    // the strip and not at its cheap or costly end.
    w.window.tileListPanel().tileList()->selectRow(tiles / 2);
    for (auto _ : state) {
        command(w.window);
        QApplication::processEvents();
        state.PauseTiming();
        // The undo puts the strip back to its first length before the next run. Without it Add
        // would measure an ever longer strip and Delete an ever shorter one. It also paints while
        // the clock is stopped.
        w.pressUndo();
        state.ResumeTiming();
    }
    checkTiles(state, w, tiles);
}

void BM_LongStripAdd(benchmark::State& state)
{
    // clickAdd runs the events itself; the commands below leave that to commandThenUndo.
    commandThenUndo(state, [](pelvoran::MainWindow& m) { clickAdd(m, QStringLiteral("山")); });
}

void BM_LongStripInsert(benchmark::State& state)
{
    commandThenUndo(state, [](pelvoran::MainWindow& m) {
        m.tileEditor().textBox()->setText(QStringLiteral("川"));
        QTest::mouseClick(m.tileEditor().insertButton(), Qt::LeftButton);
    });
}

void BM_LongStripDelete(benchmark::State& state)
{
    commandThenUndo(state, [](pelvoran::MainWindow& m) { QTest::mouseClick(m.tileEditor().deleteButton(), Qt::LeftButton); });
}

void BM_LongStripMove(benchmark::State& state)
{
    commandThenUndo(state, [](pelvoran::MainWindow& m) { m.command(pelvoran::CommandId::MoveDown)->trigger(); });
}

void BM_LongStripReplace(benchmark::State& state)
{
    commandThenUndo(state, [](pelvoran::MainWindow& m) {
        m.tileEditor().textBox()->setText(QStringLiteral("海"));
        m.command(pelvoran::CommandId::ReplaceTile)->trigger();
    });
}

void BM_LongStripPaste(benchmark::State& state)
{
    commandThenUndo(state, [](pelvoran::MainWindow& m) {
        // Static, so the copy is made once in the process, at the first call, and every later
        // call, also from the window of another run, goes straight to the paste.
        static bool copied = false;
        if (!copied) {
            m.command(pelvoran::CommandId::CopyTiles)->trigger();
            copied = true;
        }
        m.command(pelvoran::CommandId::PasteTiles)->trigger();
    });
}

void BM_LongStripUndo(benchmark::State& state)
{
    LongStripWindow w(state);
    const int tiles = w.tiles();
    // Gives the history one step to undo. The loop then goes back and forth over that step: the
    // undo is timed, the redo that restores the tile is not.
    clickAdd(w.window, QStringLiteral("山"));
    for (auto _ : state) {
        w.pressUndo();
        state.PauseTiming();
        w.pressRedo();
        state.ResumeTiming();
    }
    // Each run ends with the redo, so the added tile is there: 301 for a strip of 300.
    checkTiles(state, w, tiles + 1);
}

void BM_LongStripRedo(benchmark::State& state)
{
    LongStripWindow w(state);
    const int tiles = w.tiles();
    clickAdd(w.window, QStringLiteral("山"));
    for (auto _ : state) {
        // The mirror of BM_LongStripUndo: the undo only prepares the step and is left out of the
        // time, and the redo is measured. The loop again ends with the added tile in place.
        state.PauseTiming();
        w.pressUndo();
        state.ResumeTiming();
        w.pressRedo();
    }
    checkTiles(state, w, tiles + 1);
}

void longStrips(benchmark::internal::Benchmark* b)
{
    // The pairs are read by LongStripWindow as range(0), the tiles, and range(1), the factor, so
    // their order matters. Each benchmark this is applied to runs four times.
    b->ArgNames({"tiles", "aa"})->Args({300, 1})->Args({300, 4})->Args({3000, 1})->Args({3000, 4});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_LongStripAdd)->Apply(longStrips);
BENCHMARK(BM_LongStripInsert)->Apply(longStrips);
BENCHMARK(BM_LongStripDelete)->Apply(longStrips);
BENCHMARK(BM_LongStripMove)->Apply(longStrips);
BENCHMARK(BM_LongStripReplace)->Apply(longStrips);
BENCHMARK(BM_LongStripPaste)->Apply(longStrips);
BENCHMARK(BM_LongStripUndo)->Apply(longStrips);
BENCHMARK(BM_LongStripRedo)->Apply(longStrips);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which loads its platform plugin when it is constructed.
    // A platform already set in the environment is kept, so the benchmarks can also be watched on
    // a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    // The application is made first, since the benchmarks create widgets and these need it.
    // Initialize then takes the library's own flags out of the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
