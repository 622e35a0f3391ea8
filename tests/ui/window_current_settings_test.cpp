// The preview and the export show the settings the controls hold: after each kind of change,
// with no 画像更新, the window's export equals pelvoran-export's for the saved project with
// the same anti-aliasing and font; a settings box renders when its edit ends and once typing
// pauses.
#include "window_test_support.h"

#include "ui/surface_image.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

namespace {

bool runExporter(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELVORAN_EXPORT_PATH), args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Replaces a box's text as the user does: select all, type, and (unless `end` is false) Return.
void typeInto(QLineEdit* box, const QString& text, bool end = true)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (end)
        QTest::keyClick(box, Qt::Key_Return);
}

struct Case {
    const char* name;
    std::function<void(WindowFixture&)> change;
    QStringList exporterOptions;
    // Typing that has not paused yet is not rendered before the export asks for it.
    bool stillTyping = false;
};

} // namespace

class WindowCurrentSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }
    void exportAfterEachChangeEqualsTheExporters();
    void aSettingsBoxRendersWhenItsEditEnds();
    void typingRendersOnceItPauses();

private:
    QTemporaryDir dir;
};

void WindowCurrentSettingsTest::exportAfterEachChangeEqualsTheExporters()
{
    TileFont bold = TileFont::startUp();
    bold.bold = true;
    const std::vector<Case> cases = {
        {"2x2", [](WindowFixture& f) { f.w().command(CommandId::Antialias2x2)->trigger(); }, {QStringLiteral("--antialias"), QStringLiteral("2x2")}},
        {"4x4", [](WindowFixture& f) { f.w().command(CommandId::Antialias4x4)->trigger(); }, {QStringLiteral("--antialias"), QStringLiteral("4x4")}},
        {"margin, Return", [](WindowFixture& f) { typeInto(f.w().generalSettings().marginBox(), QStringLiteral("20")); }, {}},
        {"frame width, focus leaves",
         [](WindowFixture& f) {
             typeInto(f.w().generalSettings().frameWidthBox(), QStringLiteral("9"), false);
             f.w().tileEditor().textBox()->setFocus();
         },
         {}},
        // Typed and exported at once: the export does not wait for the pause.
        {"corner, still typing", [](WindowFixture& f) { typeInto(f.w().generalSettings().cornerPercentBox(), QStringLiteral("80"), false); }, {}, true},
        {"scale, still typing", [](WindowFixture& f) { typeInto(f.w().generalSettings().scalePercentBox(), QStringLiteral("150"), false); }, {}, true},
        {"background",
         [](WindowFixture& f) {
             f.dialogs.colorAnswers = {ColorChoice{colorOf(0, 200, 0), ColorChooser::filledWith(kWhite)}};
             f.click(f.w().generalSettings().backgroundColorButton());
         },
         {}},
        {"font",
         [bold](WindowFixture& f) {
             f.dialogs.fontAnswers = {bold};
             f.click(f.w().generalSettings().fontButton());
         },
         {QStringLiteral("--bold")}},
    };
    for (const Case& c : cases) {
        WindowFixture f;
        MainWindow& m = f.w();
        QVERIFY(f.activate());
        f.addTile(QStringLiteral("山"));
        m.tileEditor().shapeBox()->setCurrentIndex(1);
        m.tileEditor().heightBox()->setText(QStringLiteral("24"));
        f.addTile(QStringLiteral("Ag"));
        const QImage before = surfaceImage(m.workspace.renderer.resultBitmap()).copy();

        c.change(f);
        // The change shows in the preview before any export.
        QVERIFY2(c.stillTyping || surfaceImage(m.workspace.renderer.resultBitmap()) != before, c.name);
        const QString name = QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        const QString fromWindow = dir.filePath(name + QStringLiteral("-window.png"));
        f.dialogs.saveAnswers = {FileChoice{fromWindow, 2}};
        m.command(CommandId::Export)->trigger();
        const QByteArray windowBytes = fileContents(fromWindow);
        QVERIFY2(!windowBytes.isEmpty(), c.name);

        const QString project = dir.filePath(name + QStringLiteral(".pvd"));
        f.dialogs.saveAnswers = {FileChoice{project, 1}};
        m.command(CommandId::Save)->trigger();
        const QString fromExporter = dir.filePath(name + QStringLiteral("-exporter.png"));
        QVERIFY2(runExporter(c.exporterOptions + QStringList{project, fromExporter}), c.name);
        QVERIFY2(fileContents(fromExporter) == windowBytes, c.name);
        QCOMPARE(f.dialogs.errors, QStringList());
    }
}

void WindowCurrentSettingsTest::aSettingsBoxRendersWhenItsEditEnds()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("A"));
    const QImage atStart = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    typeInto(m.generalSettings().marginBox(), QStringLiteral("30"));
    const QImage wide = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    QVERIFY(wide.width() > atStart.width());
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()), wide);
    // Leaving the box ends the edit too.
    typeInto(m.generalSettings().marginBox(), QStringLiteral("6"), false);
    m.tileEditor().textBox()->setFocus();
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()), atStart);
    // Each edit is one undoable step, and undo shows the margin before it.
    m.command(CommandId::Undo)->trigger();
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("30"));
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()), wide);
}

void WindowCurrentSettingsTest::typingRendersOnceItPauses()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("A"));
    const int width = m.workspace.renderer.imageWidth();
    typeInto(m.generalSettings().marginBox(), QStringLiteral("30"), false);
    QCOMPARE(m.workspace.renderer.imageWidth(), width);
    QTRY_VERIFY_WITH_TIMEOUT(m.workspace.renderer.imageWidth() > width, 30000);
    QVERIFY(m.generalSettings().marginBox()->hasFocus());
}

QTEST_MAIN(WindowCurrentSettingsTest)
#include "window_current_settings_test.moc"
