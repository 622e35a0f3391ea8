// The strip's bytes belong to the program, not to the desktop: the window's image export equals
// pelvoran-export's for the same project, also on a scaled desktop (this test also runs under
// QT_SCALE_FACTOR=1.5 and QT_FONT_DPI=144) and under a fontconfig user configuration that asks
// for other hinting and no anti-aliasing.
#include "window_test_support.h"

#include <QAction>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

namespace {

// A fontconfig user configuration that would change every glyph if the program took it.
const char* const kUserFontsConf = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
)";

// Runs the exporter; `home` set gives it that HOME and XDG_CONFIG_HOME.
bool runExporter(const QStringList& args, const QString& home = {})
{
    // The exporter runs as from a script: no desktop scaling, whatever the window has.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_FONT_DPI"));
    if (!home.isEmpty()) {
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELVORAN_EXPORT_PATH), args);
    // Ten minutes is a hang: a sanitized exporter on a busy machine takes seconds.
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class SameBytesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void windowExportEqualsTheExportersInEveryMode();
};

void SameBytesTest::windowExportEqualsTheExportersInEveryMode()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/fontconfig")));
    QFile conf(home + QStringLiteral("/.config/fontconfig/fonts.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(kUserFontsConf);
    conf.close();

    WindowFixture f;
    MainWindow& m = f.w();
    // Japanese in the Japanese default face, Latin and Japanese mixed, a wide Latin text.
    for (const char* text : {"山", "A", "あW", "Qg"})
        f.addTile(QString::fromUtf8(text));
    const QString project = dir.filePath(QStringLiteral("strip.pvd"));
    f.dialogs.saveAnswers = {FileChoice{project, 1}};
    m.command(CommandId::Save)->trigger();
    QVERIFY(QFile::exists(project));

    struct Mode {
        QAction* action;
        const char* option;
    };
    const Mode modes[] = {{m.command(CommandId::NoAntialias), "none"}, {m.command(CommandId::Antialias2x2), "2x2"}, {m.command(CommandId::Antialias4x4), "4x4"}};
    for (const Mode& mode : modes) {
        // The mode takes effect at the next refresh.
        mode.action->trigger();
        f.click(m.generalSettings().refreshButton());
        const QString fromWindow = dir.filePath(QStringLiteral("window-%1.png").arg(QLatin1String(mode.option)));
        f.dialogs.saveAnswers = {FileChoice{fromWindow, 2}};
        m.command(CommandId::Export)->trigger();
        const QByteArray windowBytes = fileContents(fromWindow);
        QVERIFY2(!windowBytes.isEmpty(), mode.option);

        const QString fromExporter = dir.filePath(QStringLiteral("exporter-%1.png").arg(QLatin1String(mode.option)));
        QVERIFY(runExporter({QStringLiteral("--antialias"), QLatin1String(mode.option), project, fromExporter}));
        QVERIFY2(fileContents(fromExporter) == windowBytes, mode.option);

        const QString withUserConf = dir.filePath(QStringLiteral("userconf-%1.png").arg(QLatin1String(mode.option)));
        QVERIFY(runExporter({QStringLiteral("--antialias"), QLatin1String(mode.option), project, withUserConf}, home));
        QVERIFY2(fileContents(withUserConf) == windowBytes, mode.option);
    }
    QCOMPARE(f.dialogs.errors.size(), 0);
}

QTEST_MAIN(SameBytesTest)
#include "same_bytes_test.moc"
