// The window on a dark palette (a #424245 window with white text, as qt6ct's darker scheme with
// Fusion gives): the headings in readable colours of their own hue, and "Preview Area" in the
// colour that shows on the strip's background, which the palette does not change.
#include "window_test_support.h"

#include "document/readable_color.h"
#include "render/raster_surface.h"
#include "ui/preview_area.h"
#include "ui/qt_color.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace pelvoran;

namespace {

const QColor kDarkWindow(0x42, 0x42, 0x45);

QPalette darkPalette()
{
    QPalette p;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        p.setColor(role, kDarkWindow);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    return p;
}

// The pixels of the label's corner of the preview: how many differ from the background, and
// how many of them contrast with it at least 4.5:1 (the glyphs' full-coverage cores).
struct LabelPixels {
    int ink = 0;
    int readable = 0;
};

LabelPixels labelPixels(const RasterSurface& canvas, ColorValue background)
{
    LabelPixels p;
    for (int y = canvas.height() - 15; y < canvas.height(); ++y)
        for (int x = canvas.width() - 90; x < canvas.width(); ++x) {
            p.ink += canvas.pixel(x, y) != background;
            p.readable += contrastRatio(canvas.pixel(x, y), background) >= 4.5;
        }
    return p;
}

} // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QApplication::setPalette(darkPalette());
    }
    void headingsAreReadableInTheirOwnHue();
    void previewLabelShowsOnTheStripsBackground();
    void screenshot();
};

void DarkPaletteTest::headingsAreReadableInTheirOwnHue()
{
    WindowFixture f;
    MainWindow& m = f.w();
    const std::pair<QLabel*, ColorValue> headings[] = {
        {m.tileListPanel().tileListHeading(), colorOf(174, 174, 174)},  // black: a grey
        {m.tileEditor().styleHeading(), colorOf(166, 166, 255)},     // navy: a light blue
        {m.tileEditor().operationsHeading(), colorOf(255, 122, 255)}, // purple: a light magenta
        {m.generalSettings().generalHeading(), colorOf(0, 202, 0)},       // green: a lighter green
    };
    for (const auto& [heading, colour] : headings) {
        QCOMPARE(heading->palette().color(QPalette::Window), kDarkWindow);
        const ColorValue shown = colorValueOf(heading->palette().color(QPalette::WindowText));
        QCOMPARE(shown, colour);
        QVERIFY2(contrastRatio(shown, colorValueOf(kDarkWindow)) >= 4.5, qPrintable(heading->text()));
    }
}

void DarkPaletteTest::previewLabelShowsOnTheStripsBackground()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.settingsCommands().refresh();
    // The strip's background stays white: the label is black on it.
    const LabelPixels onWhite = labelPixels(m.previewPane().previewArea()->canvas(), kWhite);
    QVERIFY(onWhite.ink > 50);
    QVERIFY(onWhite.readable > 20);

    // On a navy background, white.
    const ColorValue navy = colorOf(0, 0, 128);
    f.dialogs.colorAnswers = {ColorChoice{navy, ColorChooser::filledWith(kWhite)}};
    m.settingsCommands().chooseBackgroundColor();
    const LabelPixels onNavy = labelPixels(m.previewPane().previewArea()->canvas(), navy);
    QVERIFY(onNavy.ink > 50);
    QVERIFY(onNavy.readable > 20);
}

// PELVORAN_DARK_SCREENSHOT=file.png keeps a picture of the window on the dark palette.
void DarkPaletteTest::screenshot()
{
    const QString path = qEnvironmentVariable("PELVORAN_DARK_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("no picture asked for");
    WindowFixture f;
    for (const QString& text : {QStringLiteral("暗"), QStringLiteral("い"), QStringLiteral("画"), QStringLiteral("面")})
        f.addTile(text);
    QVERIFY(f.w().grab().save(path));
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
