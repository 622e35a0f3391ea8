// The window's own notices: a drop that carries no file, the question before an export that
// writes a file of 0 bytes, and the question whether a file written as UTF-8 is read so.
#include "window_test_support.h"

#include "document/messages.h"

#include <QAction>
#include <QFile>
#include <deque>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace pelvoran;

// Runs the window against dialogs that take their answers from lists filled beforehand and record
// what they showed. Each test queues the answers it needs, drives the window through its own calls
// and commands, then compares the recorded messages or questions with the outcome on disk or in
// the document. The tests share one temporary directory, while a new WindowFixture for each test,
// data row or opened file keeps documents and leftover answers apart.
class WindowMessagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without a usable directory.
        QVERIFY(dir.isValid());
    }
    void aDropWithoutAFileSaysSo();
    void anExportWithoutPixelsAsksFirst_data();
    void anExportWithoutPixelsAsksFirst();
    void aUtf8FileIsAskedAboutACp932OneNot();

private:
    QTemporaryDir dir;
};

void WindowMessagesTest::aDropWithoutAFileSaysSo()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // An empty list and a list of two each get a message of their own, compared below in call
    // order. The test creates neither path, so the second notice has to come from the list alone.
    m.projectFiles().openDroppedFiles({});
    m.projectFiles().openDroppedFiles({QUrl::fromLocalFile(QStringLiteral("/a.pvd")), QUrl::fromLocalFile(QStringLiteral("/b.pvd"))});
    QCOMPARE(f.dialogs.messages, (QStringList{QString::fromUtf8(messages::kDropWithoutFile),
                                              QString::fromUtf8(messages::kOneDroppedFileAtATime)}));
}

void WindowMessagesTest::anExportWithoutPixelsAsksFirst_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<qint64>("size");  // -1: no file
    // The sizes are wrapped in qint64 because Qt Test wants each value of a row to have exactly
    // the type of its column.
    QTest::newRow("BMP, yes") << 1 << true << true << qint64(0);
    QTest::newRow("PNG, no") << 2 << false << true << qint64(-1);
    QTest::newRow("JPEG, yes") << 3 << true << true << qint64(0);
    // -2 stands for a file with some bytes in it, its exact length left open.
    QTest::newRow("SVG, never asked") << 4 << false << false << qint64(-2);
}

void WindowMessagesTest::anExportWithoutPixelsAsksFirst()
{
    QFETCH(int, type);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(qint64, size);
    WindowFixture f;
    MainWindow& m = f.w();
    const QString path = dir.filePath(QStringLiteral("empty-%1").arg(type));
    QFile::remove(path);
    f.dialogs.saveAnswers = {FileChoice{path, type}};
    // The SVG row expects no question and so queues no answer; the false in its answer column goes
    // unused.
    if (asked)
        f.dialogs.yesNoAnswers = {answer};
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.questions, asked ? QStringList{QString::fromUtf8(messages::kExportWithoutPixels)} : QStringList());
    // Built after the export, because QFileInfo may cache what it reads about a file.
    const QFileInfo written(path);
    if (size == -1)
        QVERIFY(!written.exists());
    else if (size == -2)
        QVERIFY(written.size() > 0);
    else
        QCOMPARE(written.size(), size);
    QCOMPARE(f.dialogs.unexpected, 0);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void WindowMessagesTest::aUtf8FileIsAskedAboutACp932OneNot()
{
    const QString utf8 = dir.filePath(QStringLiteral("utf8.pvd"));
    QFile file(utf8);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // E5 B1 B1 is 山 in UTF-8, while CP932 reads the same three bytes as 螻 (E5 B1) and ｱ (B1).
    file.write("Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\n\xE5\xB1\xB1\r\n30\r\n0\r\n10485760\r\n16777215\r\n"
               "10485760\r\n0\r\n3\r\n");
    file.close();
    const QString cp932File = dir.filePath(QStringLiteral("cp932.pvd"));
    writeProjectFile(cp932File.toStdString(), {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "山", "30", "0", "10485760",
                                               "16777215", "10485760", "0", "3"});
    // CP932 ﾐ掵l, whose bytes are well-formed UTF-8 too (Н}l): the default answer keeps it.
    const QString ambiguous = dir.filePath(QStringLiteral("ambiguous.pvd"));
    writeProjectFile(ambiguous.toStdString(), {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "ﾐ掵l", "30", "0", "10485760",
                                               "16777215", "10485760", "0", "3"});
    const QString question = QString::fromUtf8(messages::utf8ReadingQuestion("螻ｱ", "山"));
    const QString ambiguousQuestion = QString::fromUtf8(messages::utf8ReadingQuestion("ﾐ掵l", "Н}l"));
    struct Case {
        QString path;
        std::deque<bool> answers;
        QStringList questions;
        std::string text; // CP932
    };
    // Yes keeps the CP932 reading and no takes the UTF-8 one, so the same file gives 山 for false
    // and 螻ｱ for true.
    const Case cases[] = {
        {utf8, {false}, {question}, cp("山")},
        {utf8, {true}, {question}, cp("螻ｱ")},
        {cp932File, {}, {}, cp("山")},
        {ambiguous, {true}, {ambiguousQuestion}, "\xD0\x9D\x7D\x6C"},
    };
    for (const Case& c : cases) {
        WindowFixture f;
        MainWindow& m = f.w();
        f.dialogs.yesNoAnswers = c.answers;
        m.projectFiles().openProjectFile(c.path);
        QCOMPARE(f.dialogs.questions, c.questions);
        QCOMPARE(m.workspace.document.textList.items(), std::vector<std::string>{c.text});
        QCOMPARE(f.dialogs.unexpected, 0);
        // Saved again, the file is CP932 as always.
        const QString saved = dir.filePath(QStringLiteral("saved.pvd"));
        // Saved under another name, since the first two cases open the same UTF-8 file and the
        // second needs it unchanged.
        f.dialogs.saveAnswers = {FileChoice{saved, 1}};
        m.command(CommandId::Save)->trigger();
        // Index 2 is the third line, the tile's text, and trimmed() drops the carriage return that
        // the split leaves. In the first case this is 8E 52, 山 in CP932.
        QCOMPARE(fileContents(saved).split('\n').value(2).trimmed(), QByteArray::fromStdString(c.text));
    }
}

QTEST_MAIN(WindowMessagesTest)
#include "window_messages_test.moc"
