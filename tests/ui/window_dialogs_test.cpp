// The window with its dialogs: the font chooser confirmed without a change keeps the font and
// the export's bytes, and its closing repaints the preview; markup in a project file reaches
// the error report as plain text; every kind of error reaches the report; the export chooser
// starts beside the project file; the program's argument names its file by its bytes.
#include "window_test_support.h"

#include "document/cp932.h"
#include "document/system_error.h"
#include "ui/font_chooser_dialog.h"
#include "ui/message_boxes.h"
#include "ui/preview_area.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <stdexcept>

using namespace pelvoran;

namespace {

std::vector<const char*> tiles(const char* texts, const char* heights, const char* inverts, const char* textColors)
{
    return {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", texts, heights, inverts, textColors, "16777215,16777215",
            "0,0", "0,0", "3,3"};
}

} // namespace

class WindowDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void fontChooserConfirmedUnchangedKeepsTheFontAndTheBytes();
    void fontChooserClosingRepaintsThePreview();
    void markupInAProjectFileIsShownAsPlainText();
    void everyKindOfErrorReachesTheErrorReport();
    void exportChooserStartsBesideTheProjectFile();
    void argumentNamesItsFileByItsBytes();

private:
    QTemporaryDir dir;
};

void WindowDialogsTest::fontChooserConfirmedUnchangedKeepsTheFontAndTheBytes()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("山"));
    f.addTile(QStringLiteral("A"));
    const auto exportBoth = [&](const QString& stem) {
        f.dialogs.saveAnswers = {FileChoice{dir.filePath(stem + QStringLiteral(".svg")), 4},
                                 FileChoice{dir.filePath(stem + QStringLiteral(".png")), 2}};
        m.command(CommandId::Export)->trigger();
        m.command(CommandId::Export)->trigger();
        return fileContents(dir.filePath(stem + QStringLiteral(".svg"))) + fileContents(dir.filePath(stem + QStringLiteral(".png")));
    };
    const QByteArray before = exportBoth(QStringLiteral("before"));
    QVERIFY(before.contains("font-family=\"ＭＳ ゴシック\""));

    // The real chooser on the current font, confirmed as it opened.
    f.dialogs.fontChooser = [](const TileFont& font) { return std::optional<TileFont>(FontChooserDialog(font).chosenFont()); };
    f.click(m.generalSettings().fontButton());
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(m.workspace.tileFont, TileFont::startUp());
    QCOMPARE(m.workspace.tileFont.name, cp("ＭＳ ゴシック"));
    QCOMPARE(exportBoth(QStringLiteral("after")), before);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void WindowDialogsTest::fontChooserClosingRepaintsThePreview()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    TileFont bold = m.workspace.tileFont;
    bold.bold = true;
    for (const std::optional<TileFont>& answer : {std::optional<TileFont>(), std::optional<TileFont>(bold)}) {
        // Drawn over by hand: the repaint wipes the mark, cancelled or confirmed.
        m.previewPane().previewArea()->canvas().setPixel(600, 10, kRed);
        f.dialogs.fontAnswers = {answer};
        f.click(m.generalSettings().fontButton());
        QCOMPARE(m.previewPane().previewArea()->canvas().pixel(600, 10), kWhite);
    }
    QCOMPARE(m.workspace.tileFont, bold);
}

void WindowDialogsTest::markupInAProjectFileIsShownAsPlainText()
{
    const QString path = dir.filePath(QStringLiteral("markup.pvd"));
    writeProjectFile(QFile::encodeName(path).toStdString(),
                 tiles("A,B", "30,30", "0,0", "\"<img src=mark.png><font color=red size=7>x</font>\",0"));
    WindowFixture f;
    MainWindow& m = f.w();
    m.projectFiles().openProjectFile(path);
    QApplication::processEvents();
    const QString expected = QStringLiteral("'<img src=mark.png><font color=red size=7>x</font>' は整数ではありません.");
    QCOMPARE(f.dialogs.errors, QStringList{expected});
    // The report that the program shows for it renders no markup.
    QVERIFY(Qt::mightBeRichText(expected));
    QMessageBox box;
    setUpErrorBox(box, f.dialogs.errors.constFirst());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), expected);
}

void WindowDialogsTest::everyKindOfErrorReachesTheErrorReport()
{
    const struct {
        const char* name;
        std::function<void()> fail;
        QString report;
    } cases[] = {
        {"system error", [] { throw SystemError("ファイル x は開けません"); }, QStringLiteral("ファイル x は開けません.")},
        {"other exception", [] { throw std::runtime_error("boom"); }, QStringLiteral("boom.")},
        {"out of memory", [] { throw std::bad_alloc(); }, QStringLiteral("システム リソースが足りません.")},
        {"anything else", [] { throw 7; }, QStringLiteral("予期しないエラーが発生しました.")},
    };
    WindowFixture f;
    MainWindow& m = f.w();
    for (const auto& c : cases) {
        f.dialogs.whileColorChooserOpen = c.fail;
        f.click(m.tileEditor().fillColorButton());
        QVERIFY2(!f.dialogs.errors.isEmpty(), c.name);
        QCOMPARE(f.dialogs.errors.takeLast(), c.report);
    }
    // The window stays usable.
    f.dialogs.whileColorChooserOpen = nullptr;
    f.addTile(QStringLiteral("A"));
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void WindowDialogsTest::exportChooserStartsBesideTheProjectFile()
{
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("projects")));
    const QString project = dir.filePath(QStringLiteral("projects/title.pvd"));
    writeProjectFile(QFile::encodeName(project).toStdString(), tiles("A,B", "30,30", "0,0", "0,0"));
    WindowFixture f;
    MainWindow& m = f.w();
    // No project file: the chooser starts empty.
    f.dialogs.saveAnswers = {std::nullopt};
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.back().lastPath, QString());

    f.dialogs.openAnswers = {FileChoice{project, 1}};
    m.command(CommandId::Open)->trigger();
    f.dialogs.saveAnswers = {std::nullopt};
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.back().lastPath, dir.filePath(QStringLiteral("projects/title.bmp")));

    // A saved project file is the project file too.
    const QString saved = dir.filePath(QStringLiteral("strip.pvd"));
    f.dialogs.saveAnswers = {FileChoice{saved, 1}, std::nullopt};
    m.command(CommandId::Save)->trigger();
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.back().lastPath, dir.filePath(QStringLiteral("strip.bmp")));

    // After New (nothing unsaved: no question) there is no project file.
    f.dialogs.saveAnswers = {std::nullopt};
    m.command(CommandId::New)->trigger();
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.back().lastPath, QString());

    // Once an export was confirmed, its path is remembered instead.
    const QString exported = dir.filePath(QStringLiteral("picture.png"));
    f.dialogs.saveAnswers = {FileChoice{exported, 2}, std::nullopt};
    m.command(CommandId::Export)->trigger();
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.saveRequests.back().lastPath, exported);
    QCOMPARE(f.dialogs.saveRequests.back().filterIndex, 2);
    QCOMPARE(f.dialogs.errors, QStringList());
}

void WindowDialogsTest::argumentNamesItsFileByItsBytes()
{
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    const std::string own = folder + "/a\xff.pvd";
    const std::string lookAlike = folder + "/a\xef\xbf\xbd.pvd";
    writeProjectFile(own, tiles("A", "30", "0", "0"));
    writeProjectFile(lookAlike, tiles("B,C", "30,30", "0,0", "0,0"));
    // A QString of the name is the look-alike's name: the byte that is not UTF-8 is lost.
    QCOMPARE(QFile::encodeName(QFile::decodeName(QByteArray::fromStdString(own))).toStdString(), lookAlike);

    {
        WindowFixture f;
        f.w().projectFiles().openProjectFile(own);
        QCOMPARE(f.w().workspace.document.tileCount(), 1);
        QCOMPARE(f.dialogs.errors, QStringList());
    }
    // Without the look-alike the user's own file still opens.
    QVERIFY(QFile::remove(QFile::decodeName(QByteArray::fromStdString(lookAlike))));
    WindowFixture f;
    f.w().projectFiles().openProjectFile(own);
    QCOMPARE(f.w().workspace.document.tileCount(), 1);
    QCOMPARE(f.dialogs.errors, QStringList());
    // The temporary folder cannot name this file when it cleans up.
    QCOMPARE(::unlink(own.c_str()), 0);
}

QTEST_MAIN(WindowDialogsTest)
#include "window_dialogs_test.moc"
