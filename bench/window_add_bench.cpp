// Add in the real window on the offscreen platform: from the click on "追加" to the painted
// preview, in the 4 x 4 anti-aliasing mode, for a strip of 20 one-kanji tiles at height 30 and
// for the heavy strip of bench/peers (200 such tiles at ScalePercent 200).
#include "render/raster_surface.h"
#include "ui/main_window.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// Every dialog answers "no": the benchmark opens none.
class NoDialogs final : public pelvoran::Dialogs {
public:
    bool askYesNo(const QString&) override { return false; }
    void showMessage(const QString&) override {}
    void showError(const QString&) override {}
    std::optional<pelvoran::ColorChoice> chooseColor(const pelvoran::ColorChooser&) override { return {}; }
    std::optional<pelvoran::TileFont> chooseFont(const pelvoran::TileFont&) override { return {}; }
    std::optional<pelvoran::FileChoice> chooseSaveFile(const pelvoran::FileChooser&) override { return {}; }
    std::optional<pelvoran::FileChoice> chooseOpenFile(const pelvoran::FileChooser&) override { return {}; }
};

void clickAdd(pelvoran::MainWindow& window, const QString& text)
{
    window.textBox->setText(text);
    QTest::mouseClick(window.addButton, Qt::LeftButton);
    QApplication::processEvents(); // the preview's paint
}

// Adds `tiles` - 1 tiles, then measures the Add of the last one (deleted again between runs).
void addToStrip(benchmark::State& state, int tiles, const QString& scalePercent)
{
    NoDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    window.show();
    QApplication::processEvents();
    window.antialias4x4Act->trigger();
    window.heightBox->setText(QStringLiteral("30"));
    window.scalePercentBox->setText(scalePercent);
    const QString kanji = QStringLiteral("山川田林森花鳥風月雪空海星光夢春夏秋冬愛");
    for (int i = 0; i < tiles - 1; ++i)
        clickAdd(window, kanji.mid(i % 20, 1));
    for (auto _ : state) {
        clickAdd(window, kanji.mid((tiles - 1) % 20, 1));
        state.PauseTiming();
        window.tileList->selectRow(tiles - 1);
        QTest::mouseClick(window.deleteButton, Qt::LeftButton);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (window.workspace.document.tileCount() != tiles - 1 || window.workspace.renderer.imageWidth() == 0)
        state.SkipWithError("the window did not add and delete as expected");
}

void BM_WindowAdd20Tiles4x4(benchmark::State& state) { addToStrip(state, 20, QStringLiteral("100")); }
void BM_WindowAddHeavy4x4(benchmark::State& state) { addToStrip(state, 200, QStringLiteral("200")); }
BENCHMARK(BM_WindowAdd20Tiles4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowAddHeavy4x4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
