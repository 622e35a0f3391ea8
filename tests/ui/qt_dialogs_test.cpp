// The Qt dialog adapters on real Qt dialogs that are set up and read but never shown modally:
// the filter-to-type index, the extension of the chosen entry, icons by name alone, paths as
// bytes, the colour chooser's own custom slots, plain-text message boxes, Qt's Japanese texts,
// and the font chooser with its point/pixel conversion.
#include "window_test_support.h"

#include "document/cp932.h"
#include "document/system_error.h"
#include "render/text/text_engine.h"
#include "ui/file_choosers.h"
#include "ui/font_choice.h"
#include "ui/font_chooser_dialog.h"
#include "ui/message_boxes.h"
#include "ui/qt_color.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace pelvoran;

namespace {

// The index counts from 1: entry 1 is the .pvd type and entry 2 is every file. The default
// extension "csv" differs from entry 1's, so a test can tell an extension taken from the entry
// from one that fell back to the default.
FileChooser projectChooser(int index = 1)
{
    return FileChooser{{{QStringLiteral("Pelvoranデータ (*.pvd)"), QStringLiteral("*.pvd")},
                        {QStringLiteral("全てのファイル"), QStringLiteral("*.*")}},
                       QStringLiteral("csv"), QString(), index};
}

// Each of the four entries has its own extension and only the first equals the default "bmp", so a
// result ending in png, jpg or svg must have come from the entry.
FileChooser imageChooser(int index = 1)
{
    return FileChooser{{{QStringLiteral("ビットマップ (*.bmp)"), QStringLiteral("*.bmp")},
                        {QStringLiteral("PNG (*.png)"), QStringLiteral("*.png")},
                        {QStringLiteral("JPEG (*.jpg)"), QStringLiteral("*.jpg")},
                        {QStringLiteral("SVG (*.svg)"), QStringLiteral("*.svg")}},
                       QStringLiteral("bmp"), QString(), index};
}

// Opens of files in a folder, as inotify reports them.
class OpenWatch {
public:
    // Non-blocking, because take() reads until nothing is left and would otherwise hang on an
    // empty queue.
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The watch covers the folder itself and the files directly inside it, not those in
        // subfolders.
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    // The names opened or read since the last call.
    QStringList take()
    {
        QStringList names;
        // Aligned because the bytes are read in place as inotify_event records. The size leaves
        // room for an event with the longest file name, since read() fails when the next event
        // does not fit.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            // An empty queue makes the non-blocking read return -1, which is the normal way out of
            // the loop.
            if (got <= 0)
                return names;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name concerns the watched folder itself and is listed as ".",
                // so that a caller can tell it from a file. The name is padded with nulls, and the
                // conversion stops at the first one.
                names << (event->len ? QString::fromUtf8(event->name) : QStringLiteral("."));
                // Events vary in size: len counts the name with its padding, so this step lands on
                // the start of the next record.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    // Owned by this object; negative when inotify could not be started, which valid() reports.
    int fd_;
};

// Searches the children at every depth and gives null when the dialog has no button box.
QDialogButtonBox* buttonsOf(QWidget& dialog) { return dialog.findChild<QDialogButtonBox*>(); }

} // namespace

// Qt Test runs each private slot as a test, in the order declared, and a slot ending in _data
// supplies the rows for the slot of the same name. A failed QVERIFY or QCOMPARE returns from the
// function it stands in, so the checks after it do not run.
class QtDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests; if it fails none of them run, so they may use dir without
    // checking it again.
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void filterIndexFollowsTheSelectedEntry();
    void typedNameGetsTheChosenEntrysExtension_data();
    void typedNameGetsTheChosenEntrysExtension();
    void fileDialogFollowsTheEntryTheUserPicks();
    void fileDialogStartsWithTheRememberedPathAndEntry();
    void iconsAndTypesNeverReadAFile();
    void pathsAreTheFileNamesBytes();
    void exportChooserStartsBesideTheProjectFile();
    void colorChooserHasItsOwnCustomSlots();
    void messageBoxesShowMarkupAsPlainText();
    void qtDialogsSpeakJapanese();
    void pointsAndPixels();
    void fontChooserOpensOnTheFaceTheNameResolvesTo();
    void fontChooserKeepsWhatTheUserDidNotChange_data();
    void fontChooserKeepsWhatTheUserDidNotChange();
    void fontChooserRefusesAFamilyCp932CannotHold();
    void fontChooserSampleFollowsTheControls();

private:
    // The tests only build paths below this folder and put no files in it. The one test that needs
    // real files makes a folder of its own, because it counts the entries.
    QTemporaryDir dir;
};

void QtDialogsTest::filterIndexFollowsTheSelectedEntry()
{
    const QStringList filters = {QStringLiteral("ビットマップ (*.bmp)"), QStringLiteral("PNG (*.png)"),
                                 QStringLiteral("JPEG (*.jpg)"), QStringLiteral("SVG (*.svg)")};
    // The answer counts from 1, as FileChooser's index does: filters[0] gives 1 and filters[3]
    // gives 4.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(filterIndexOf(filters, filters[i], 1), i + 1);
    // The third argument is the answer when no entry matches. "PNG" is only part of "PNG (*.png)",
    // so the result is the fallback 3 and not 2: entries are compared whole.
    QCOMPARE(filterIndexOf(filters, QStringLiteral("PNG"), 3), 3);
    QCOMPARE(filterIndexOf(filters, QString(), 2), 2);
    // The Qt form of an entry, "全てのファイル" matching every file.
    QCOMPARE(qtNameFilter(projectChooser().filters[1]), QStringLiteral("全てのファイル (*)"));
    // The entry's name already shows its pattern, which must not be added a second time.
    QCOMPARE(qtNameFilter(projectChooser().filters[0]), QStringLiteral("Pelvoranデータ (*.pvd)"));
}

// The column names must match the QFETCH names in the test. "project" picks the chooser, "entry"
// is the index counted from 1, and "save" is false for an open dialog.
void QtDialogsTest::typedNameGetsTheChosenEntrysExtension_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("save");
    QTest::newRow("project") << true << 1 << "strip" << "strip.pvd" << true;
    // The pattern *.* names no extension, so the chooser's default "csv" is used.
    QTest::newRow("all files keeps csv") << true << 2 << "strip" << "strip.csv" << true;
    // A bare name is completed when opening too, so "strip" finds strip.pvd.
    QTest::newRow("open project") << true << 1 << "strip" << "strip.pvd" << false;
    QTest::newRow("open all files") << true << 2 << "strip" << "strip.csv" << false;
    QTest::newRow("bmp") << false << 1 << "title" << "title.bmp" << true;
    QTest::newRow("png") << false << 2 << "title" << "title.png" << true;
    QTest::newRow("jpeg") << false << 3 << "title" << "title.jpg" << true;
    QTest::newRow("svg") << false << 4 << "title" << "title.svg" << true;
    // A typed extension wins over the chosen entry: title.bmp under the PNG entry does not become
    // title.png or title.bmp.png.
    QTest::newRow("own extension kept") << false << 2 << "title.bmp" << "title.bmp" << true;
    // The part after the dot need not be a known type: "strip.v2" stays as it is and does not
    // become strip.v2.pvd.
    QTest::newRow("any dot kept") << true << 1 << "strip.v2" << "strip.v2" << true;
}

void QtDialogsTest::typedNameGetsTheChosenEntrysExtension()
{
    QFETCH(bool, project);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(bool, save);
    const FileChooser chooser = project ? projectChooser(entry) : imageChooser(entry);
    QFileDialog dialog;
    setUpFileDialog(dialog, chooser, save);
    // The chooser has no remembered path, so the folder is set here to make the full path of the
    // result predictable.
    dialog.setDirectory(dir.path());
    QCOMPARE(dialog.defaultSuffix(), extensionForEntry(chooser, entry));
    // Found by the object name Qt gives the field in its own widget dialog; a native dialog would
    // have no such child. The text is set without accepting the dialog, and fileChoiceOf reads it
    // from there.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(typed);
    const FileChoice choice = fileChoiceOf(dialog, chooser);
    QCOMPARE(choice.path, dir.filePath(chosen));
    QCOMPARE(choice.filterIndex, entry);
}

void QtDialogsTest::fileDialogFollowsTheEntryTheUserPicks()
{
    const FileChooser chooser = imageChooser(1);
    QFileDialog dialog;
    setUpFileDialog(dialog, chooser, true);
    dialog.setDirectory(dir.path());
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(types && name);
    // Checked first because three presses of Down reach the last entry only if there are exactly
    // four.
    QCOMPARE(types->count(), 4);
    // The user picks "SVG (*.svg)" with the keyboard, then types a bare name.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentText(), QStringLiteral("SVG (*.svg)"));
    name->setText(QStringLiteral("title"));
    const FileChoice svg = fileChoiceOf(dialog, chooser);
    QCOMPARE(svg.filterIndex, 4);
    QCOMPARE(svg.path, dir.filePath(QStringLiteral("title.svg")));
    // Back to PNG: the typed name follows.
    QTest::keyClick(types, Qt::Key_Up);
    // Two steps up from entry 4 give entry 2, PNG.
    QTest::keyClick(types, Qt::Key_Up);
    // Typed again so that the check starts from a bare name, whatever the change of entry did to
    // the field.
    name->setText(QStringLiteral("title"));
    QCOMPARE(fileChoiceOf(dialog, chooser).path, dir.filePath(QStringLiteral("title.png")));
    QCOMPARE(fileChoiceOf(dialog, chooser).filterIndex, 2);

    // The project chooser: "全てのファイル" keeps the default extension.
    const FileChooser project = projectChooser(1);
    QFileDialog projectDialog;
    setUpFileDialog(projectDialog, project, false);
    projectDialog.setDirectory(dir.path());
    auto* projectTypes = projectDialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // No choice is read here: the key press alone must change the dialog's default suffix, first
    // to "csv" for *.* and then back to "pvd".
    QTest::keyClick(projectTypes, Qt::Key_Down);
    QCOMPARE(projectDialog.defaultSuffix(), QStringLiteral("csv"));
    QTest::keyClick(projectTypes, Qt::Key_Up);
    QCOMPARE(projectDialog.defaultSuffix(), QStringLiteral("pvd"));
    QCOMPARE(projectDialog.acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile also when opening, so the dialog itself does not refuse a name that does not exist.
    QCOMPARE(projectDialog.fileMode(), QFileDialog::AnyFile);
}

void QtDialogsTest::fileDialogStartsWithTheRememberedPathAndEntry()
{
    FileChooser chooser = imageChooser(3);
    // The file is never created: the dialog has to carry the remembered name, not find it on disk.
    chooser.lastPath = dir.filePath(QStringLiteral("before.jpg"));
    QFileDialog dialog;
    setUpFileDialog(dialog, chooser, true);
    QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("JPEG (*.jpg)"));
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("jpg"));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    // A double negative: the dialog does ask before overwriting a file.
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    const FileChoice choice = fileChoiceOf(dialog, chooser);
    QCOMPARE(choice.path, chooser.lastPath);
    QCOMPARE(choice.filterIndex, 3);
}

void QtDialogsTest::iconsAndTypesNeverReadAFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"picture.png", "no-extension", "strip.pvd"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same bytes go under all three names, so a type found from the content would need the
        // file to be read. Each file is closed at the end of its turn, before the watch starts.
        file.write("\x89PNG\r\n\x1a\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    }
    // Created after the files are written, so their own opens are not in the queue.
    OpenWatch watch(folder.path());
    QVERIFY(watch.valid());
    // The watch sees a file that is read, as Qt's own provider reads it.
    QFileIconProvider qtProvider;
    // A name without an extension makes Qt look at the content. Without this proof that the watch
    // notices, the empty lists expected below would mean nothing. The take() that follows also
    // clears the queue for the next check.
    qtProvider.type(QFileInfo(folder.filePath(QStringLiteral("no-extension"))));
    QVERIFY(!watch.take().isEmpty());

    const NameOnlyIconProvider provider;
    for (const char* name : {"picture.png", "no-extension", "strip.pvd"}) {
        const QFileInfo info(folder.filePath(QString::fromUtf8(name)));
        QVERIFY(!provider.icon(info).isNull());
        QVERIFY(!provider.type(info).isEmpty());
    }
    QCOMPARE(watch.take(), QStringList());

    // The chooser's own dialog lists the folder through that provider, and reads no file.
    QFileDialog dialog;
    // Entry 2 matches every file; under the .pvd entry the list would not show all three rows that
    // are awaited below.
    setUpFileDialog(dialog, projectChooser(2), false);
    QVERIFY(dynamic_cast<const NameOnlyIconProvider*>(dialog.iconProvider()));
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    // Connected before the folder is set, so that the signal cannot be missed.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    // The model lists the folder on its own thread: the waits end when it has, however slow the
    // machine; five minutes without it is a hang.
    constexpr int kPatience = 300000;
    QVERIFY(loaded.wait(kPatience) || loaded.count() > 0);
    const QModelIndex root = model->index(folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(root), 3, kPatience);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        // Asking for the icon is the point and the value is dropped: what counts is whether the
        // request opens the file.
        model->data(entry, Qt::DecorationRole);
        // Column 2 is the type text, which the model may fill in later, so it is asked for again
        // until it is there.
        QTRY_VERIFY_WITH_TIMEOUT(!model->data(model->index(row, 2, root)).toString().isEmpty(), kPatience);
    }
    dialog.hide();
    QStringList opened = watch.take();
    // Listing a folder opens the folder itself, which the watch reports as "."; only opens of
    // files would be a failure.
    opened.removeAll(QStringLiteral("."));
    QCOMPARE(opened, QStringList());
}

void QtDialogsTest::pathsAreTheFileNamesBytes()
{
    const QString name = dir.filePath(QStringLiteral("山 title.pvd"));
    const std::string bytes = pathBytes(name);
    QCOMPARE(QByteArray::fromStdString(bytes), QFile::encodeName(name));
    QCOMPARE(pathOfBytes(bytes), name);
    // These three bytes are 山 in UTF-8. The round trip alone would also pass with another encoding
    // that can hold the character.
    QVERIFY(bytes.find("\xe5\xb1\xb1") != std::string::npos);
}

void QtDialogsTest::exportChooserStartsBesideTheProjectFile()
{
    // Two dots in the name: only the last part is replaced, giving title.v2.bmp and not title.bmp.
    const std::string project = pathBytes(dir.filePath(QStringLiteral("title.v2.pvd")));
    // No remembered path: the project's folder and base name with the entry's extension.
    QCOMPARE(exportChooserStart(imageChooser(1), project).lastPath, dir.filePath(QStringLiteral("title.v2.bmp")));
    QCOMPARE(exportChooserStart(imageChooser(4), project).lastPath, dir.filePath(QStringLiteral("title.v2.svg")));
    // A remembered path wins; without a project file the chooser starts empty.
    FileChooser remembered = imageChooser(2);
    remembered.lastPath = QStringLiteral("/elsewhere/strip.png");
    QCOMPARE(exportChooserStart(remembered, project).lastPath, remembered.lastPath);
    QCOMPARE(exportChooserStart(imageChooser(1), std::string()).lastPath, QString());
    // Everything else stays the chooser's.
    const FileChooser start = exportChooserStart(imageChooser(3), project);
    QCOMPARE(start.filterIndex, 3);
    // The default extension stays "bmp" although the starting name for entry 3 ends in .jpg.
    QCOMPARE(start.defaultExtension, QStringLiteral("bmp"));
    QCOMPARE(start.filters.size(), 4);
}

void QtDialogsTest::colorChooserHasItsOwnCustomSlots()
{
    // Qt keeps the custom colours once for the whole process. Filling all 16 with a grey used
    // nowhere else in this test makes any slot left changed show up.
    const QColor grey(99, 99, 99);
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, grey);
    ColorChooser chooser;
    chooser.color = kRed;
    chooser.customColors[0] = colorOf(1, 2, 3);

    // Confirmed: the chooser's slots are in place while it is open, the user's change comes back.
    std::optional<ColorChoice> choice = chooseWithOwnSlots(chooser, []() -> std::optional<QColor> {
        // QVERIFY cannot be used in a function that returns a value, so a wrong slot is answered
        // as a cancel and makes QVERIFY(choice) fail below. Slot 1 was never set and must be
        // white, not the shared grey.
        if (QColorDialog::customColor(0) != QColor(1, 2, 3) || QColorDialog::customColor(1) != Qt::white)
            return std::nullopt;
        QColorDialog::setCustomColor(5, QColor(0, 200, 0));
        return QColor(0, 0, 255);
    });
    QVERIFY(choice);
    QCOMPARE(choice->color, colorOf(0, 0, 255));
    QCOMPARE(choice->customColors[0], colorOf(1, 2, 3));
    QCOMPARE(choice->customColors[5], colorOf(0, 200, 0));
    QCOMPARE(choice->customColors[6], kWhite);
    // The change to slot 5 belongs to the returned choice only; the shared slot is grey again.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(QColorDialog::customColor(i), grey);

    // Cancelled or failed: nothing comes back, and the shared slots are put back either way.
    QVERIFY(!chooseWithOwnSlots(chooser, [] {
        // Slot 2 here and slot 3 in the throwing case are changed first, so the last loop can see
        // that they were put back.
        QColorDialog::setCustomColor(2, Qt::black);
        return std::optional<QColor>();
    }));
    // The exception must reach the caller unchanged, with the slots restored on the way out.
    QVERIFY_THROWS_EXCEPTION(SystemError, chooseWithOwnSlots(chooser, []() -> std::optional<QColor> {
                                 QColorDialog::setCustomColor(3, Qt::black);
                                 throw SystemError("x");
                             }));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(QColorDialog::customColor(i), grey);
}

void QtDialogsTest::messageBoxesShowMarkupAsPlainText()
{
    const QString markup = QStringLiteral("'<img src=mark.png><font color=red size=7>x</font>' は整数ではありません.");
    // Confirms that Qt would take this text for rich text if left to guess; otherwise the
    // plain-text checks would pass without proving anything.
    QVERIFY(Qt::mightBeRichText(markup));
    QMessageBox question, message, error;
    QPushButton* yes = setUpYesNoBox(question, markup);
    setUpPlainMessageBox(message, markup);
    setUpErrorBox(error, markup);
    for (QMessageBox* box : {&question, &message, &error}) {
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The label is Qt's own, found by its object name. It is checked besides the box because
        // it is what draws the text.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), markup);
    }
    QCOMPARE(question.windowTitle(), QStringLiteral("確認"));
    QCOMPARE(question.icon(), QMessageBox::Question);
    QCOMPARE(yes->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(question.defaultButton(), yes);
    // Escape means No, while the default button means Yes.
    QCOMPARE(question.escapeButton()->text(), QStringLiteral("いいえ(&N)"));
    QCOMPARE(message.windowTitle(), QStringLiteral("PelvoranSE"));
    QCOMPARE(message.icon(), QMessageBox::NoIcon);
    QCOMPARE(error.icon(), QMessageBox::Critical);
    for (QMessageBox* box : {&message, &error}) {
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().constFirst()->text(), QStringLiteral("OK"));
    }
}

void QtDialogsTest::qtDialogsSpeakJapanese()
{
    QVERIFY(installQtTranslations(*QCoreApplication::instance()));
    // Built after the translations are installed, because the title is translated when the dialog
    // is made. The check is that it differs from the English text, so it does not depend on Qt's
    // exact wording.
    QColorDialog colours;
    QVERIFY(colours.windowTitle() != QStringLiteral("Select Color"));
    QVERIFY(!colours.windowTitle().isEmpty());
    QFileDialog files;
    setUpFileDialog(files, imageChooser(), true);
    QDialogButtonBox* buttons = buttonsOf(files);
    QVERIFY(buttons);
    const QString cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    QVERIFY2(cancel.contains(QStringLiteral("キャンセル")), qPrintable(cancel));
    // The font chooser's own buttons too.
    FontChooserDialog font(TileFont::startUp());
    QVERIFY(buttonsOf(font)->button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

void QtDialogsTest::pointsAndPixels()
{
    const struct {
        int pixels;
        // One pixel is 0.75 point, that is 72/96: 27 pixels are 20.25 points. The last row puts
        // the largest size at 24575.25 / 0.75 = 32767 pixels.
        double points;
    } cases[] = {{27, 20.25}, {16, 12}, {12, 9}, {1, 0.75}, {30, 22.5}, {kLargestFontPixels, 24575.25}};
    for (const auto& c : cases) {
        QCOMPARE(pointsOfPixels(c.pixels), c.points);
        QCOMPARE(pixelsOfPoints(c.points), c.pixels);
    }
    // Every pixel size comes back through the points, and a point size rounds to the nearest pixel.
    for (int pixels = 1; pixels <= kLargestFontPixels; ++pixels)
        QCOMPARE(pixelsOfPoints(pointsOfPixels(pixels)), pixels);
    // 20 / 0.75 is 26.67 and rounds up to 27; 10 / 0.75 is 13.33 and rounds down to 13.
    QCOMPARE(pixelsOfPoints(20), 27);
    QCOMPARE(pixelsOfPoints(10), 13);
    // Results are held between 1 and kLargestFontPixels, so zero still gives a usable size and a
    // huge value cannot overflow.
    QCOMPARE(pixelsOfPoints(0), 1);
    QCOMPARE(pixelsOfPoints(1e9), kLargestFontPixels);
}

void QtDialogsTest::fontChooserOpensOnTheFaceTheNameResolvesTo()
{
    const TileFont start = TileFont::startUp();
    const FontChooserDialog dialog(start);
    // The font's name is held as CP932 bytes and has to become UTF-8 before the lookup.
    const std::string resolved = resolvedFamily(cp932ToUtf8(start.name), false, false);
    QVERIFY(!resolved.empty());
    // The list selects the family actually found for the name, which may be called something else
    // than the name asked for.
    QCOMPARE(dialog.familyList->currentItem()->text(), QString::fromStdString(resolved));
    QCOMPARE(dialog.sizeBox->value(), 20.25);
    QVERIFY(!dialog.boldBox->isChecked() && !dialog.italicBox->isChecked());
    QVERIFY(!dialog.underlineBox->isChecked() && !dialog.strikeoutBox->isChecked());
    // The list is fontconfig's, as the core gives it.
    const std::vector<std::string> families = fontFamilies();
    QCOMPARE(dialog.familyList->count(), static_cast<int>(families.size()));
    // The order must match too, not just the count.
    for (int i = 0; i < dialog.familyList->count(); ++i)
        QCOMPARE(dialog.familyList->item(i)->text(), QString::fromStdString(families[i]));

    // Styles and size of the current font.
    TileFont styled = start;
    styled.name = cp("Arial");
    // A negative height gives the size in pixels directly: 40 * 0.75 makes the 30 points expected
    // below.
    styled.height = -40;
    styled.bold = styled.strikeout = true;
    const FontChooserDialog second(styled);
    // Bold takes part in the lookup, so the expected family is resolved with the same style.
    QCOMPARE(second.familyList->currentItem()->text(), QString::fromStdString(resolvedFamily("Arial", true, false)));
    QCOMPARE(second.sizeBox->value(), 30.0);
    QVERIFY(second.boldBox->isChecked() && second.strikeoutBox->isChecked());
    QVERIFY(!second.italicBox->isChecked() && !second.underlineBox->isChecked());
}

void QtDialogsTest::fontChooserKeepsWhatTheUserDidNotChange_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("unchanged") << -27 << "" << "ＭＳ ゴシック" << -27 << false;
    // A positive height is a cell height, which the point box cannot express. It survives only if
    // an untouched size is not converted back from points.
    QTest::newRow("cell height unchanged") << 31 << "" << "ＭＳ ゴシック" << 31 << false;
    // Returning to the first family counts as no change, so the font keeps its own name and does
    // not take on the resolved one.
    QTest::newRow("away and back") << -27 << "family away and back" << "ＭＳ ゴシック" << -27 << false;
    QTest::newRow("other family") << -27 << "family" << "Liberation Sans" << -27 << false;
    // 30 / 0.75 is 40 pixels, stored as -40.
    QTest::newRow("size") << -27 << "size 30" << "ＭＳ ゴシック" << -40 << false;
    // Changing the style must not touch the size, so the cell height 31 stays.
    QTest::newRow("bold") << 31 << "bold" << "ＭＳ ゴシック" << 31 << true;
}

void QtDialogsTest::fontChooserKeepsWhatTheUserDidNotChange()
{
    QFETCH(int, height);
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(int, newHeight);
    QFETCH(bool, bold);
    TileFont font = TileFont::startUp();
    font.height = height;
    FontChooserDialog dialog(font);
    // The resolved family shown on opening, needed to find the way back to it.
    const QString opened = dialog.familyList->currentItem()->text();
    if (action.startsWith(QStringLiteral("family"))) {
        const QList<QListWidgetItem*> other = dialog.familyList->findItems(QStringLiteral("Liberation Sans"), Qt::MatchExactly);
        QVERIFY(!other.isEmpty());
        dialog.familyList->setCurrentItem(other.constFirst());
        if (action.endsWith(QStringLiteral("back")))
            dialog.familyList->setCurrentItem(dialog.familyList->findItems(opened, Qt::MatchExactly).constFirst());
    } else if (action == QStringLiteral("size 30")) {
        dialog.sizeBox->setValue(30);
    } else if (action == QStringLiteral("bold")) {
        QTest::mouseClick(dialog.boldBox, Qt::LeftButton);
    }
    // Starts from the font passed in, so the fields that a row does not mention are checked to be
    // unchanged as well.
    TileFont expected = font;
    expected.name = cp932(name.toStdString());
    expected.height = newHeight;
    expected.bold = bold;
    QCOMPARE(dialog.chosenFont(), expected);
}

void QtDialogsTest::fontChooserRefusesAFamilyCp932CannotHold()
{
    const TileFont font = TileFont::startUp();
    FontChooserState opened = chooserStateOf(font);
    FontChooserState confirmed = opened;
    // CP932 has no è. The family must be refused with an error, not stored with a substitute
    // letter.
    confirmed.family = QStringLiteral("Crème");
    QVERIFY_THROWS_EXCEPTION(SystemError, fontOfChooser(font, opened, confirmed));
    confirmed.family = QStringLiteral("DejaVu Sans");
    // The same states with a plain ASCII name go through, so the refusal was about the character
    // and not about changing the family.
    QCOMPARE(fontOfChooser(font, opened, confirmed).name, std::string("DejaVu Sans"));
}

void QtDialogsTest::fontChooserSampleFollowsTheControls()
{
    FontChooserDialog dialog(TileFont::startUp());
    // Counts the pixels that are not white, reading the sample afresh at each call. The mask drops
    // the top byte, which holds no colour.
    const auto ink = [&dialog] {
        const QImage image = dialog.sample->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
        return n;
    };
    const QImage regular = dialog.sample->pixmap().toImage();
    const int regularInk = ink();
    // Shows that text was drawn at all, since a blank sample would make the comparisons below
    // meaningless.
    QVERIFY(regularInk > 100);
    QTest::mouseClick(dialog.boldBox, Qt::LeftButton);
    QVERIFY(dialog.sample->pixmap().toImage() != regular);
    QVERIFY(ink() > regularInk);
    QTest::mouseClick(dialog.boldBox, Qt::LeftButton);
    // Switching bold off must give back the very same picture, so nothing of the bold state
    // lingers.
    QCOMPARE(dialog.sample->pixmap().toImage(), regular);
    // 9 points are 12 pixels, well below the starting size, so fewer pixels are inked.
    dialog.sizeBox->setValue(9);
    QVERIFY(ink() < regularInk);
}

// Supplies main() with the application object that widgets need. The .moc is included because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
