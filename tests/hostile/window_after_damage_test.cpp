// The window after a damaged project file: the damage is reported once, and the window stays
// usable: a tile can be added and the strip exported. Where the damage stays in the document
// (the file loaded, its render failed), each later command reports it once more, until New.
#include "window_test_support.h"

#include "hostile_defaults.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;
using namespace pelvoran::hostile;
using namespace pelvoran::test;

namespace {

int reportsOf(const ScriptedDialogs& dialogs) { return static_cast<int>(dialogs.errors.size() + dialogs.messages.size()); }

// A few repaints of the tile list and the preview, as the window gets them all the time.
void repaint(MainWindow& m)
{
    for (int i = 0; i < 3; ++i) {
        m.repaint();
        QApplication::processEvents();
    }
}

} // namespace

class WindowAfterDamageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }
    void damageIsReportedOnceAndTheWindowStaysUsable_data();
    void damageIsReportedOnceAndTheWindowStaysUsable();

private:
    QTemporaryDir dir;
};

void WindowAfterDamageTest::damageIsReportedOnceAndTheWindowStaysUsable_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: the path is a folder
    QTest::addColumn<QString>("report");  // "%IN" stands for the path
    QTest::addColumn<QString>("laterReport"); // what each later command reports, "" when none

    const auto bytes = [](const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); };
    Tile badHeight = kHostileTile;
    badHeight.height = "abc";
    Tile hugeFont = kHostileTile;
    hugeFont.height = "30000";
    QTest::newRow("fails validation") << bytes("Pelvoran SE \r\n" + kDefaultSettings + "\r\n") << QStringLiteral("ファイルが正しくありません。") << QString();
    QTest::newRow("one line") << bytes(kProjectHeader + "\r\n") << QStringLiteral("リストのインデックスが範囲を超えています (1)") << QString();
    QTest::newRow("NUL at the start") << bytes(std::string(1, '\0') + uniformProject(2, kHostileTile)) << QStringLiteral("リストのインデックスが範囲を超えています (1)") << QString();
    QTest::newRow("short settings line") << bytes(lineFile({kProjectHeader, "SE1.00,6,3"})) << QStringLiteral("リストのインデックスが範囲を超えています (3)") << QString();
    QTest::newRow("missing list lines") << bytes(lineFile({kProjectHeader, kDefaultSettings, "A", "30", "0", "0"}))
                                        << QStringLiteral("リストのインデックスが範囲を超えています (6)") << QString();
    QTest::newRow("a folder") << QByteArray() << QStringLiteral("ファイル %IN は開けません.") << QString();
    QTest::newRow("not an integer") << bytes(uniformProject(2, badHeight)) << QStringLiteral("'abc' は整数ではありません.")
                                    << QStringLiteral("'abc' は整数ではありません.");
    QTest::newRow("shorter colour list")
        << bytes(lineFile({kProjectHeader, kDefaultSettings, "A,B", "30,30", "0,0", "0,0", "0", "0,0", "0,0", "3,3"}))
        << QStringLiteral("リストのインデックスが範囲を超えています (1)")
        << QStringLiteral("リストのインデックスが範囲を超えています (2)"); // the added tile's
    QTest::newRow("font too large") << bytes(uniformProject(1, hugeFont)) << QStringLiteral("文字の大きさ 40000 ピクセルは描画できません.")
                                    << QStringLiteral("文字の大きさ 40000 ピクセルは描画できません.");
}

void WindowAfterDamageTest::damageIsReportedOnceAndTheWindowStaysUsable()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, report);
    QFETCH(QString, laterReport);
    const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".pvd");
    if (file.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        writeBytes(path.toStdString(), file.toStdString());
    report.replace(QStringLiteral("%IN"), path);

    WindowFixture f;
    MainWindow& m = f.w();
    f.dialogs.openAnswers = {FileChoice{path, 1}};
    m.command(CommandId::Open)->trigger();
    repaint(m);
    QCOMPARE(reportsOf(f.dialogs), 1);
    QCOMPARE((f.dialogs.errors + f.dialogs.messages).first(), report);

    if (!laterReport.isEmpty()) {
        // The add runs its render, which meets the damage again: one report for the command.
        f.addTile(QStringLiteral("B"));
        repaint(m);
        QCOMPARE(reportsOf(f.dialogs), 2);
        QCOMPARE(f.dialogs.errors.last(), laterReport);
        f.dialogs.yesNoAnswers = {true};
        m.command(CommandId::New)->trigger();
        QCOMPARE(m.workspace.document.tileCount(), 0);
    }
    const int before = reportsOf(f.dialogs);
    f.addTile(QStringLiteral("A"));
    repaint(m);
    QCOMPARE(m.workspace.document.tileCount(), 1);

    const QString output = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".png");
    f.dialogs.saveAnswers = {FileChoice{output, 2}};
    m.command(CommandId::Export)->trigger();
    repaint(m);
    QCOMPARE(reportsOf(f.dialogs), before);
    QCOMPARE(QString::fromStdString(problemWithFile(output.toStdString(), Format::Png)), QString());
    QVERIFY(m.isVisible());
}

QTEST_MAIN(WindowAfterDamageTest)
#include "window_after_damage_test.moc"
