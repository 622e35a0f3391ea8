// A strip that pelvoran-export built from a template and a text opens in the window as a
// project of its own: the window shows its tiles and saves it back byte for byte.
#include "window_test_support.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

class TemplateStripReopenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpFonts(); }
    void theSavedStripReopensAndSavesBackUnchanged();
};

void TemplateStripReopenTest::theSavedStripReopensAndSavesBackUnchanged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString templ = dir.filePath(QStringLiteral("title.pvd"));
    // Two looks, with settings the window shows normalised and a background of its own.
    writeProjectFile(templ.toStdString(), {"Pelvoran SE", "SE1.00, 4,$2,25,150,255", "A,B", "30,24", "0,-1",
                                           "10485760,255", "16777215,65535", "10485760,0", "0,3", "3,2"});
    const QString built = dir.filePath(QStringLiteral("strip.pvd"));
    QProcess exporter;
    exporter.start(QStringLiteral(PELVORAN_EXPORT_PATH),
                   {QStringLiteral("--template"), templ, QStringLiteral("--text"), QStringLiteral("第1話 ｶﾞ, \"A\""),
                    QStringLiteral("--save-project"), built});
    QVERIFY(exporter.waitForFinished(600000)); // a hang; a sanitized exporter on a busy machine takes seconds
    QCOMPARE(exporter.exitCode(), 0);
    const QByteArray builtBytes = fileContents(built);
    QVERIFY(builtBytes.startsWith("Pelvoran SE\r\nSE1.00,4,2,25,150,255\r\n"));

    WindowFixture f;
    MainWindow& m = f.w();
    f.openAnsweringYes(built);
    QCOMPARE(m.workspace.document.tileCount(), 9);
    QCOMPARE(m.workspace.document.textList.at(5), cp(","));
    QVERIFY(!m.workspace.modified);
    const QString resaved = dir.filePath(QStringLiteral("resaved.pvd"));
    f.dialogs.saveAnswers = {FileChoice{resaved, 1}};
    m.command(CommandId::Save)->trigger();
    QCOMPARE(fileContents(resaved), builtBytes);
}

QTEST_MAIN(TemplateStripReopenTest)
#include "template_strip_reopen_test.moc"
