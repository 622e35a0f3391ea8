// The window's templates and transparent background: a new untitled document from a template,
// a template's looks applied to the selected tiles (and undone to the same bytes), the strip
// saved as a user's template, and 背景を透明にする remembered in the settings, with the export,
// the clipboard image and the preview's checkerboard.
#include "image_decoders.h"
#include "scratch_folder.h"
#include "window_test_support.h"

#include "files/template_folders.h"
#include "ui/edit_history.h"
#include "ui/preview_area.h"
#include "ui/template_controller.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <filesystem>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Runs the template and transparency commands against a scratch folder that stands in for the
// user's and the system's data folders. In place of the template chooser, the tests give the
// controller a picker that selects by name, then compare the document's lists, the settings boxes,
// the undo stack and the saved or exported bytes. The scratch folder and the settings in it
// outlive each window, so what one test leaves there is seen by the next. One test relies on this
// to carry a setting into a second window, while another deletes the template it saved.
const std::string kShippedSource = std::string(PELVORAN_SOURCE_DIR) + "/templates/";

// Picks the template of that name from what the controller lists.
TemplateController::Picker pickerOf(const std::string& name, std::vector<std::string>* listed = nullptr)
{
    // The name is captured by value because the controller keeps the picker after pickerOf has
    // returned. The listed vector is only pointed to, so it has to outlive the picker's last call,
    // and names are appended to it without clearing it first.
    return [name, listed](const std::vector<TemplateEntry>& templates, const QString&) -> std::optional<TemplateEntry> {
        // The names are collected in a loop of their own, because the search below returns at the
        // first match and would cut the list short.
        for (const TemplateEntry& t : templates) {
            if (listed)
                listed->push_back(t.name);
        }
        for (const TemplateEntry& t : templates)
            if (t.name == name)
                return t;
        // A name that is not listed has the same effect as a cancelled chooser.
        return std::nullopt;
    };
}

} // namespace

class WindowTemplatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The environment has to be set before the first window is built, so that its settings and
    // template lookups already see the scratch paths.
    void initTestCase()
    {
        setUpFonts();
        // The user's settings, templates and the system's templates, all the test's own.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path("config")));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.path("data")));
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dir.path("system")));
        const std::string shipped = dir.path("system/pelvoran/templates");
        std::filesystem::create_directories(shipped);
        // Only these three are copied, so the list of names a test expects stays exact when more
        // templates are shipped. copy_file throws if a source is missing.
        for (const char* name : {"二色交互.pvd", "角丸.pvd", "夜空.pvd"})
            std::filesystem::copy_file(kShippedSource + name, shipped + "/" + name);
    }
    void newFromTemplateOpensAnUntitledCopy();
    void applyingToSelectedRowsCyclesTheLooksAndUndoGivesBackTheSameBytes();
    void applyingWithNoSelectionTakesEveryTile();
    void saveAsTemplatePutsTheStripInTheUsersFolder();
    void transparentBackgroundIsRememberedAndReachesExportClipboardAndPreview();

private:
    ScratchFolder dir;
};

void WindowTemplatesTest::newFromTemplateOpensAnUntitledCopy()
{
    WindowFixture f;
    MainWindow& m = f.w();
    std::vector<std::string> listed;
    m.templates().setPicker(pickerOf("角丸", &listed));
    m.command(CommandId::NewFromTemplate)->trigger();
    // The names come sorted, not in the order they were copied: 二 (U+4E8C), 夜 (U+591C) and 角
    // (U+89D2) follow their code points.
    QCOMPARE(listed, (std::vector<std::string>{"二色交互", "夜空", "角丸"}));
    // The chooser's picture of a template: its strip, no taller than a list row.
    const QImage picture = TemplateController::pictureOf(kShippedSource + "角丸.pvd");
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.height(), 40);
    QVERIFY(picture.width() > picture.height());
    // A file that cannot be read gives a null image, not an error.
    QVERIFY(TemplateController::pictureOf(dir.path("missing.pvd")).isNull());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{cp("角"), cp("丸")}));
    QCOMPARE(m.workspace.document.shapeList.items(), (std::vector<std::string>{"1", "1"}));
    QCOMPARE(m.generalSettings().cornerPercentBox()->text(), QStringLiteral("45"));
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("8"));
    QVERIFY(m.projectFiles().currentFile().empty());
    // Tiles that came from a template do not count as unsaved work, although the document has no
    // file.
    QVERIFY(!m.workspace.modified);
    // Nothing has clicked refresh, so the command itself must have rendered the strip.
    QCOMPARE(m.workspace.renderer.resultBitmap().width() > 0, true);
    // Saving asks for a name: the template is never written over.
    f.dialogs.saveAnswers = {std::nullopt};
    m.projectFiles().saveProjectInPlace();
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowTemplatesTest::applyingToSelectedRowsCyclesTheLooksAndUndoGivesBackTheSameBytes()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* text : {"あ", "い", "う", "え", "お"})
        f.addTile(QString::fromUtf8(text));
    // Differs from the template's margin of 6, so the later check for 6 can only pass if the
    // template's settings were really applied.
    m.generalSettings().marginBox()->setText(QStringLiteral("5"));
    const std::string before = dir.path("before.pvd");
    f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(before), 1}};
    m.projectFiles().saveProject();
    const std::string savedBefore = readBytes(before);
    // Guards the comparison at the end, which two empty reads would also pass.
    QVERIFY(!savedBefore.empty());

    // The gap at row 3 shows that looks are dealt out by place in the selection, not by row
    // number. Rows 1, 2 and 4 are places 0, 1 and 2, which with two looks gives 0, 1, 0; counting
    // by row would give 1, 0, 0.
    m.tileListPanel().tileList()->selectRows({1, 2, 4}, 1);
    m.templates().setPicker(pickerOf("二色交互"));
    const int steps = m.history().stack().count();
    m.command(CommandId::ApplyTemplate)->trigger();
    // The tile looks and the general settings together make one step, so that a single undo takes
    // all of it back.
    QCOMPARE(m.history().stack().count(), steps + 1);
    QCOMPARE(m.history().stack().undoText(), QStringLiteral("テンプレートの適用"));
    const TileDocument& d = m.workspace.document;
    // Texts kept; the selected tiles take the template's tiles 0, 1, 0 (red, blue, red frames).
    QCOMPARE(d.textList.items(), (std::vector<std::string>{cp("あ"), cp("い"), cp("う"), cp("え"), cp("お")}));
    QCOMPARE(d.frameColorList.at(1), std::string("3746006"));
    QCOMPARE(d.frameColorList.at(2), std::string("9846814"));
    QCOMPARE(d.frameColorList.at(4), std::string("3746006"));
    // Rows 0 and 3 were not selected and keep the values they had.
    QCOMPARE(d.frameColorList.at(0), std::string("10485760"));
    QCOMPARE(d.invertList.at(1), std::string("1"));
    QCOMPARE(d.invertList.at(3), std::string("0"));
    // The template's general settings come with it.
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    QCOMPARE(m.generalSettings().frameWidthBox()->text(), QStringLiteral("2"));
    QVERIFY(m.workspace.modified);

    m.tileCommands().undo();
    const std::string after = dir.path("after-undo.pvd");
    f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(after), 1}};
    m.projectFiles().saveProject();
    // Comparing whole files covers everything the project format stores, beyond the few lists
    // checked above.
    QCOMPARE(readBytes(after), savedBefore);
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowTemplatesTest::applyingWithNoSelectionTakesEveryTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* text : {"一", "二", "三"})
        f.addTile(QString::fromUtf8(text));
    // Clears whatever selection adding the tiles has left, since any selected row would limit the
    // command to it.
    m.tileListPanel().tileList()->selectRows({});
    m.templates().setPicker(pickerOf("夜空"));
    m.command(CommandId::ApplyTemplate)->trigger();
    const TileDocument& d = m.workspace.document;
    QCOMPARE(d.shapeList.items(), (std::vector<std::string>{"2", "2", "2"}));
    QCOMPARE(d.fillColorList.items(), (std::vector<std::string>{"4200982", "4200982", "4200982"}));
    QCOMPARE(m.workspace.settings.backgroundColor, 4200982);
    // A cancelled chooser changes nothing and leaves no step.
    const int steps = m.history().stack().count();
    // No template has this name, so the picker returns nothing.
    m.templates().setPicker(pickerOf("無い"));
    m.command(CommandId::ApplyTemplate)->trigger();
    QCOMPARE(m.history().stack().count(), steps);
}

void WindowTemplatesTest::saveAsTemplatePutsTheStripInTheUsersFolder()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("見"));
    // Kept for comparison, because saving a template, unlike saving the project, must not mark the
    // document as saved.
    const bool modified = m.workspace.modified;
    // Lies under the XDG_DATA_HOME set in initTestCase. The test does not create it, so it has to
    // exist by the time the template is written.
    const std::string folder = dir.path("data/pelvoran/templates");
    f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(folder + "/見出し.pvd"), 1}};
    m.command(CommandId::SaveAsTemplate)->trigger();
    QCOMPARE(f.dialogs.saveRequests.size(), std::size_t{1});
    // The trailing slash makes the chooser start in the folder with no file name suggested.
    QCOMPARE(f.dialogs.saveRequests[0].lastPath, QString::fromStdString(folder + "/"));
    QVERIFY(readBytes(folder + "/見出し.pvd").starts_with("Pelvoran SE\r\n"));
    QCOMPARE(findTemplate("見出し")->path, folder + "/見出し.pvd");
    // The user's folder is the user's alone.
    QCOMPARE(std::filesystem::status(folder).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    QVERIFY(m.projectFiles().currentFile().empty());
    QCOMPARE(m.workspace.modified, modified);
    // The scratch folder is shared, so a template left here would turn up in the list of a later
    // test.
    std::filesystem::remove(folder + "/見出し.pvd");
}

void WindowTemplatesTest::transparentBackgroundIsRememberedAndReachesExportClipboardAndPreview()
{
    {
        // The inner block destroys the first window before the second is built, so the choice can
        // reach the second one only through the stored settings.
        WindowFixture f;
        MainWindow& m = f.w();
        QVERIFY(!m.command(CommandId::TransparentBackground)->isChecked());
        m.templates().setPicker(pickerOf("夜空"));
        m.command(CommandId::NewFromTemplate)->trigger();
        m.command(CommandId::TransparentBackground)->trigger();
        QVERIFY(m.workspace.transparentBackground);
        // Read through a separate QSettings object, which shows that the choice is stored as soon
        // as the command runs and not when the window closes.
        QCOMPARE(QSettings(QStringLiteral("pelvoran"), QStringLiteral("PelvoranSE")).value(QStringLiteral("image/transparentBackground")).toBool(), true);

        // The export: PNG with alpha; BMP refused with the message.
        const std::string png = dir.path("clear.png");
        f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(png), 2}};
        m.imageExport().exportImage();
        const DecodedImage decoded = decodePng(readBytes(png));
        QVERIFY2(decoded.ok(), decoded.problem.c_str());
        // In PNG, colour type 6 is RGB with an alpha channel; the ordinary export at the end must
        // have type 2, RGB without one.
        QCOMPARE(decoded.pngColorType, 6);
        // The top byte of the pixel is its alpha, and the corner lies outside the first circle, so
        // it must be 0.
        QCOMPARE(decoded.at(0, 0) >> 24, 0u);
        f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(dir.path("clear.bmp")), 1}};
        m.imageExport().exportImage();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("BMP は背景を透明にできません (透明にできるのは PNG です)")});
        QVERIFY(!std::filesystem::exists(dir.path("clear.bmp")));

        // The clipboard's image carries alpha, clear outside the circles.
        m.command(CommandId::CopyImage)->trigger();
        const QImage copied = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        QVERIFY(copied.hasAlphaChannel());
        QCOMPARE(qAlpha(copied.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(copied.pixel(copied.width() / 2, copied.height() / 2)), 255);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));

        // The preview shows a checkerboard where the strip is clear, not the background.
        m.previewPane().previewArea()->viewport()->repaint();
        const QImage shown = m.previewPane().previewArea()->viewport()->grab().toImage();
        const QRgb corner = shown.pixel(0, 0);
        // Either square of the checkerboard is accepted. The template's background is 4200982,
        // neither white nor this grey, so a background painted by mistake would fail here.
        QVERIFY2(corner == qRgb(255, 255, 255) || corner == qRgb(204, 204, 204), qPrintable(QString::number(corner, 16)));
        // The strip stands unscrolled at the top-left corner, so the same coordinates serve for
        // the preview and the export. Setting the top byte makes the decoded pixel opaque, as the
        // grabbed one is.
        QCOMPARE(shown.pixel(decoded.width / 2, decoded.height / 2), decoded.at(decoded.width / 2, decoded.height / 2) | 0xFF000000u);
        QCOMPARE(f.dialogs.unexpected, 0);
    }
    // A new window keeps the choice; turned off, the export is the ordinary one again.
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(m.command(CommandId::TransparentBackground)->isChecked());
    QVERIFY(m.workspace.transparentBackground);
    // Starts from the remembered choice, so triggering the command once turns it off.
    m.command(CommandId::TransparentBackground)->trigger();
    QVERIFY(!m.workspace.transparentBackground);
    f.addTile(QStringLiteral("A"));
    const std::string png = dir.path("plain.png");
    f.dialogs.saveAnswers = {FileChoice{QString::fromStdString(png), 2}};
    m.imageExport().exportImage();
    QCOMPARE(decodePng(readBytes(png)).pngColorType, 2);
}

// The QApplication made here also provides the clipboard that the transparency test reads.
QTEST_MAIN(WindowTemplatesTest)
#include "window_templates_test.moc"
