// The editing commands as the user starts them: Add, Insert, Delete, New, the colour and font
// choosers, the refresh, the anti-aliasing choice, closing, and text that CP932 cannot hold.
#include "window_test_support.h"

#include "ui/preview_area.h"
#include "ui/surface_image.h"
#include "ui/qt_color.h"
#include "ui/shape_widget.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvoran;

// Each test function builds its own WindowFixture, so no document, selection or scripted answer
// carries over from another. A test puts answers in f.dialogs, works the real controls and menu
// commands, then compares the workspace, the controls and the recorded questions. Qt Test finds
// the slots by name: a slot ending in _data fills the rows for the slot with the same name without
// that ending, so the two must be renamed together.
class WindowCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test, so the font setup is done before any window is
    // built.
    void initTestCase() { setUpFonts(); }

    // The declaration order here is the order in which Qt Test runs the tests.
    void addTakesTheStyleAndClearsTheTextBox_data();
    void addTakesTheStyleAndClearsTheTextBox();
    void addKeepsTheStyleForTheNextTile();
    void addLeavesTheSelectionAsItWas();
    void insertBeforeTheSelectedRowKeepsThatRowSelected();
    void insertAndDeleteWithoutSelectionDoNothing();
    void deleteLeavesNoSelection();
    void deletingTheLastTileLeavesAnEmptyModifiedDocument();
    void newAnsweredNoChangesNothing();
    void newResetsTheSettingsAndAsksOnlyAfterChanges();
    void newKeepsStyleFontAndAntialiasing();
    void textCp932CannotHoldIsRefused_data();
    void textCp932CannotHoldIsRefused();
    void colorChooserCancelledLeavesTheStyle();
    void colorChooserConfirmedSetsTheStyleOnly();
    void eachColorChooserKeepsItsOwnColourAndCustomSlots();
    void fontChooserChangesTheFontOnlyWhenConfirmed();
    void antialiasingTakesEffectAtOnce();
    void whatTheProjectFileHoldsSetsModified_data();
    void whatTheProjectFileHoldsSetsModified();
    void aSettingsBoxCp932CannotHoldBlocksOnlySave_data();
    void aSettingsBoxCp932CannotHoldBlocksOnlySave();
    void aFailedOpenResetsTheDocumentOrKeepsModified();
    void closingAsksOnlyWithUnsavedTiles_data();
    void closingAsksOnlyWithUnsavedTiles();
    void exitMenuItemAsksTheSameQuestion();
    void renderErrorIsReportedAndLeavesModifiedUnset();
};

// heightBox is what the user typed, height the text stored in the tile and rowText the line in the
// list. Text that reads as an integer is stored in plain decimal; anything else is stored as 20.
void WindowCommandsTest::addTakesTheStyleAndClearsTheTextBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("heightBox");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("rowText");
    // Qt Test converts a plain char literal streamed into a row to QString, so "30" matches the
    // QString column.
    QTest::newRow("kanji") << QStringLiteral("山") << QStringLiteral("30") << false << "30" << QStringLiteral("□山 (30)");
    QTest::newRow("empty text") << QString() << QStringLiteral("30") << false << "30" << QStringLiteral("□ (30)");
    QTest::newRow("height abc") << QStringLiteral("A") << QStringLiteral("abc") << false << "20" << QStringLiteral("□A (20)");
    QTest::newRow("empty height") << QStringLiteral("A") << QString() << false << "20" << QStringLiteral("□A (20)");
    // Blanks are not treated alike: one after the number makes the text unreadable and gives 20,
    // while one before it is skipped, so " 12" gives 12.
    QTest::newRow("trailing blank") << QStringLiteral("A") << QStringLiteral("12 ") << false << "20"
                                    << QStringLiteral("□A (20)");
    QTest::newRow("leading blank") << QStringLiteral("A") << QStringLiteral(" 12") << false << "12"
                                   << QStringLiteral("□A (12)");
    // A leading $ marks hexadecimal: $1E is 1 * 16 + 14 = 30. This row is also the inverted one,
    // so its list line starts with ■ instead of □.
    QTest::newRow("hex") << QStringLiteral("A") << QStringLiteral("$1E") << true << "30" << QStringLiteral("■A (30)");
    QTest::newRow("negative") << QStringLiteral("A") << QStringLiteral("-5") << false << "-5" << QStringLiteral("□A (-5)");
    // One more than the largest 32-bit signed integer, 2147483647: the value falls back to 20
    // instead of wrapping round to a negative height.
    QTest::newRow("too large") << QStringLiteral("A") << QStringLiteral("2147483648") << false << "20"
                               << QStringLiteral("□A (20)");
}

// Checks one Add from the controls through to the document, the list and the preview. The tile
// holds the parsed height, while the height box keeps the text as it was typed.
void WindowCommandsTest::addTakesTheStyleAndClearsTheTextBox()
{
    QFETCH(QString, text);
    QFETCH(QString, heightBox);
    QFETCH(bool, invert);
    QFETCH(QString, height);
    QFETCH(QString, rowText);
    WindowFixture f;
    MainWindow& m = f.w();
    // The controls are set before the Add because the new tile takes the style they hold at that
    // moment.
    m.tileEditor().heightBox()->setText(heightBox);
    m.tileEditor().invertBox()->setChecked(invert);
    m.tileEditor().shapeBox()->setCurrentIndex(2);
    m.tileEditor().middleButton()->setChecked(true);
    f.addTile(text);

    const TileDocument& d = m.workspace.document;
    QCOMPARE(d.tileCount(), 1);
    // The document stores text as CP932 bytes, so it is converted back before it is compared with
    // the typed text.
    QCOMPARE(qStringOfCp932(d.textList.at(0)), text);
    QCOMPARE(d.heightList.at(0), height.toStdString());
    // A checked box is stored as "-1", not "1".
    QCOMPARE(d.invertList.at(0), invert ? "-1" : "0");
    // Colours are stored as the decimal text of the colour value, the form std::to_string gives.
    // These three are the window's starting colours, as this test never touches the colour
    // choosers.
    QCOMPARE(d.textColorList.at(0), "10485760");
    QCOMPARE(d.fillColorList.at(0), "16777215");
    QCOMPARE(d.frameColorList.at(0), "10485760");
    QCOMPARE(d.shapeList.at(0), "2");
    // The middle button is stored as "2"; the top button, used in the next test, as "1".
    QCOMPARE(d.vAlignList.at(0), "2");
    QCOMPARE(qStringOfCp932(d.displayList.at(0)), rowText);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 1);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    // Only the text box is emptied. The height stays as typed, even when it could not be read as a
    // number, ready for the next tile.
    QCOMPARE(m.tileEditor().heightBox()->text(), heightBox);
    QVERIFY(m.workspace.modified);
    // Rendered and repainted: the busy indicator is off again.
    QVERIFY(!m.previewPane().busyLabel()->isVisible());
    QCOMPARE(m.previewPane().busyIndicator()->brushColor(), kWhite);
}

// The controls are set once and two tiles are added: the second must get the same style, which
// shows that Add does not put the style controls back to their defaults.
void WindowCommandsTest::addKeepsTheStyleForTheNextTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.tileEditor().invertBox()->setChecked(true);
    m.tileEditor().topButton()->setChecked(true);
    m.tileEditor().shapeBox()->setCurrentIndex(3);
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    const TileDocument& d = m.workspace.document;
    QCOMPARE(d.invertList.items(), (std::vector<std::string>{"-1", "-1"}));
    QCOMPARE(d.vAlignList.items(), (std::vector<std::string>{"1", "1"}));
    QCOMPARE(d.shapeList.items(), (std::vector<std::string>{"3", "3"}));
    QVERIFY(m.tileEditor().invertBox()->isChecked());
    QCOMPARE(m.tileEditor().shapeBox()->currentIndex(), 3);
}

// Covers both cases: with nothing selected (-1) an Add selects nothing, and with row 0 selected
// the new row at the end does not take the selection over.
void WindowCommandsTest::addLeavesTheSelectionAsItWas()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), -1);
    m.tileListPanel().tileList()->selectRow(0);
    f.addTile(QStringLiteral("B"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 0);
}

// The selection follows the tile, not the row number. With A selected the list goes from A,B with
// row 0 to X,A,B with row 1, then to X,Y,A,B with row 2; the second insert therefore lands between
// X and A.
void WindowCommandsTest::insertBeforeTheSelectedRowKeepsThatRowSelected()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    // The two adds have already set the flag. It is cleared so that the check after the insert can
    // only pass if the insert sets it.
    m.workspace.modified = false;
    m.tileListPanel().tileList()->selectRow(0);
    m.tileEditor().textBox()->setText(QStringLiteral("X"));
    f.click(m.tileEditor().insertButton());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"X", "A", "B"}));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 1);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QVERIFY(m.workspace.modified);

    m.tileEditor().textBox()->setText(QStringLiteral("Y"));
    f.click(m.tileEditor().insertButton());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"X", "Y", "A", "B"}));
    // A row made by Insert gets the same kind of list line as one made by Add, with the mark in
    // front and the height in brackets.
    QCOMPARE(qStringOfCp932(m.workspace.document.displayList.at(1)), QStringLiteral("□Y (30)"));
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 2);
    // All nine lists grew together.
    for (const StringList* list : m.workspace.document.attributeLists())
        QCOMPARE(list->count(), 4);
}

// Without a selected row both commands are silent: no message, no repaint with other pixels, and
// the typed text is not used up.
void WindowCommandsTest::insertAndDeleteWithoutSelectionDoNothing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.modified = false;
    // copy() gives the image its own pixels, so later painting on the canvas cannot alter the
    // picture it is compared with.
    const QImage before = surfaceImage(m.previewPane().previewArea()->canvas()).copy();
    m.tileEditor().textBox()->setText(QStringLiteral("Z"));
    f.click(m.tileEditor().insertButton());
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("Z"));
    QVERIFY(!m.workspace.modified);
    QCOMPARE(surfaceImage(m.previewPane().previewArea()->canvas()), before);
    QCOMPARE(f.dialogs.messages.size(), 0);
}

// Unlike Insert, Delete drops the selection instead of passing it to a neighbouring row, so
// pressing Delete twice removes one tile only.
void WindowCommandsTest::deleteLeavesNoSelection()
{
    WindowFixture f;
    MainWindow& m = f.w();
    for (const char* t : {"A", "B", "C"})
        f.addTile(QString::fromUtf8(t));
    m.tileListPanel().tileList()->selectRow(1);
    // Delete takes nothing from the text box, so text typed for the next tile must still be there
    // afterwards.
    m.tileEditor().textBox()->setText(QStringLiteral("keep"));
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A", "C"}));
    QCOMPARE(m.workspace.document.displayList.count(), 2);
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), -1);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 2);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("keep"));
    // Nothing is selected any more, so this second click must leave both remaining tiles alone.
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(f.dialogs.questions.size(), 0);
}

// Modified depends on the change, not on whether tiles are left: an emptied document still counts
// as unsaved.
void WindowCommandsTest::deletingTheLastTileLeavesAnEmptyModifiedDocument()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.modified = false;
    m.tileListPanel().tileList()->selectRow(0);
    f.click(m.tileEditor().deleteButton());
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QVERIFY(m.workspace.modified);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 0);
}

// The question comes before the reset, so after a no the tile, the edited margin, the flag and the
// painted strip must all be as before.
void WindowCommandsTest::newAnsweredNoChangesNothing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.generalSettings().marginBox()->setText(QStringLiteral("9"));
    const QImage before = surfaceImage(m.previewPane().previewArea()->canvas()).copy();
    f.dialogs.yesNoAnswers = {false};
    m.command(CommandId::New)->trigger();
    // Comparing the whole list checks the wording and also that the question was asked exactly
    // once.
    QCOMPARE(f.dialogs.questions, QStringList{QStringLiteral("未保存のデータがあります。消去されますがよろしいでしょうか？")});
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("9"));
    QVERIFY(m.workspace.modified);
    QCOMPARE(surfaceImage(m.previewPane().previewArea()->canvas()), before);
}

// Runs New three times: on an untouched window, after edits to the settings only, and with a tile.
// The first must ask nothing; the other two are answered yes and must leave an unmodified
// document.
void WindowCommandsTest::newResetsTheSettingsAndAsksOnlyAfterChanges()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // No answer is scripted here, and a question would be recorded, so the size check below
    // catches one asked without need.
    m.command(CommandId::New)->trigger();
    QCOMPARE(f.dialogs.questions.size(), 0);
    // Edited boxes are unsaved data: the project file holds them.
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {m.generalSettings().marginBox(), "6"}, {m.generalSettings().frameWidthBox(), "3"}, {m.generalSettings().cornerPercentBox(), "25"}, {m.generalSettings().scalePercentBox(), "100"}};
    for (const auto& [box, defaultText] : boxes)
        box->setText(QStringLiteral("77"));
    // The colour is set on the chooser's field directly, without a dialog, so the only answer this
    // step needs is the yes for New.
    m.generalSettings().backgroundColorChooser.color = kRed;
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    // One question covers all the edits together, not one for each changed box.
    QCOMPARE(f.dialogs.questions.size(), 1);
    for (const auto& [box, defaultText] : boxes)
        QCOMPARE(box->text(), QString::fromUtf8(defaultText));
    QCOMPARE(m.generalSettings().backgroundColorChooser.color, kWhite);
    QCOMPARE(m.workspace.settings, DocumentSettings{});
    QVERIFY(!m.workspace.modified);

    // With tiles and the answer yes: everything goes, Modified is clear.
    f.addTile(QStringLiteral("A"));
    // The earlier yes was taken from the queue when it was used. With the queue left empty the
    // question would be answered no and the tile would stay.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    QCOMPARE(m.tileListPanel().tileList()->model()->rowCount(), 0);
    QVERIFY(!m.workspace.modified);
}

// New resets what belongs to the document. The style for the next tile, even text already typed,
// the font and the anti-aliasing choice belong to the window and must survive it.
void WindowCommandsTest::newKeepsStyleFontAndAntialiasing()
{
    WindowFixture f;
    MainWindow& m = f.w();
    m.tileEditor().heightBox()->setText(QStringLiteral("40"));
    m.tileEditor().invertBox()->setChecked(true);
    m.tileEditor().shapeBox()->setCurrentIndex(1);
    m.tileEditor().topButton()->setChecked(true);
    m.tileEditor().textBox()->setText(QStringLiteral("next"));
    m.command(CommandId::Antialias4x4)->trigger();
    TileFont font = m.workspace.tileFont;
    font.bold = true;
    m.workspace.tileFont = font;
    m.command(CommandId::New)->trigger();
    // The two closing 1s come from shape index 1 and the top button, whose stored value is also 1.
    QCOMPARE(styleInControls(m), (StyleInControls{QStringLiteral("next"), QStringLiteral("40"), true, 1, 1}));
    QVERIFY(m.command(CommandId::Antialias4x4)->isChecked());
    QCOMPARE(m.workspace.tileFont, font);
}

// told is a piece of the message the user must see, so the two reasons for a refusal are told
// apart: a character outside CP932, or a line break.
void WindowCommandsTest::textCp932CannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");
    QTest::newRow("hangul") << QStringLiteral("한") << QStringLiteral("CP932");
    // 山 alone would fit. One character that does not is enough to refuse the whole text, and
    // nothing is cut out of it.
    QTest::newRow("emoji after kanji") << QStringLiteral("山😀") << QStringLiteral("CP932");
    QTest::newRow("latin with accent outside cp932") << QStringLiteral("é") << QStringLiteral("CP932");
    // A pasted line break would split the saved project file's line.
    QTest::newRow("pasted LF") << QStringLiteral("a\nb") << QStringLiteral("改行");
    QTest::newRow("pasted CR") << QStringLiteral("a\rb") << QStringLiteral("改行");
}

// Tries the same text with Add and with Insert. Both must refuse before anything changes, leaving
// document, selection, preview and flag alone.
void WindowCommandsTest::textCp932CannotHoldIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, told);
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.modified = false;
    // Insert does nothing without a selected row, so one is selected to make sure that it is the
    // text that stops it.
    m.tileListPanel().tileList()->selectRow(0);
    const QImage before = surfaceImage(m.previewPane().previewArea()->canvas()).copy();
    for (QPushButton* command : {m.tileEditor().addButton(), m.tileEditor().insertButton()}) {
        m.tileEditor().textBox()->setText(text);
        f.click(command);
        QCOMPARE(m.workspace.document.tileCount(), 1);
        // The refused text stays in the box, so the user can correct it instead of typing it
        // again.
        QCOMPARE(m.tileEditor().textBox()->text(), text);
    }
    QVERIFY(!m.workspace.modified);
    QCOMPARE(m.tileListPanel().tileList()->selectedRow(), 0);
    QCOMPARE(surfaceImage(m.previewPane().previewArea()->canvas()), before);
    // One message for each of the two buttons. They come through showMessage; the error list stays
    // empty.
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.messages[0].contains(told));
    QCOMPARE(f.dialogs.errors.size(), 0);
}

// The requests are recorded in click order, so indexes 0, 1 and 2 are fill, text and frame. Each
// chooser must open on its own current colour and, when cancelled, leave it alone.
void WindowCommandsTest::colorChooserCancelledLeavesTheStyle()
{
    WindowFixture f;
    MainWindow& m = f.w();
    // An empty optional is the answer of a cancelled chooser.
    f.dialogs.colorAnswers = {std::nullopt, std::nullopt, std::nullopt};
    for (QPushButton* chooser : {m.tileEditor().fillColorButton(), m.tileEditor().textColorButton(), m.tileEditor().frameColorButton()})
        f.click(chooser);
    QCOMPARE(f.dialogs.colorRequests.size(), size_t{3});
    QCOMPARE(f.dialogs.colorRequests[0].color, kWhite);
    QCOMPARE(f.dialogs.colorRequests[1].color, kStartTextColor);
    QCOMPARE(f.dialogs.colorRequests[2].color, kStartTextColor);
    const CurrentStyle style = *m.tileEditor().currentStyle();
    QCOMPARE(style.fillColor, kWhite);
    QCOMPARE(style.textColor, kStartTextColor);
    QCOMPARE(style.frameColor, kStartTextColor);
    QCOMPARE(m.tileEditor().styleSample()->brushColor(), kWhite);
    QCOMPARE(m.tileEditor().fillColorChooser.color, kWhite);
}

// A confirmed colour applies to the controls and to tiles added later. The tile already in the
// strip keeps its stored colours, so there is nothing to draw again and nothing unsaved.
void WindowCommandsTest::colorChooserConfirmedSetsTheStyleOnly()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.modified = false;
    const QImage before = surfaceImage(m.previewPane().previewArea()->canvas()).copy();
    // Nine different components, so that a mix-up between the three choosers or within one colour
    // would show.
    const ColorValue fill = colorOf(1, 2, 3), text = colorOf(4, 5, 6), frame = colorOf(7, 8, 9);
    f.dialogs.colorAnswers = {ColorChoice{fill, ColorChooser::filledWith(kWhite)},
                              ColorChoice{text, ColorChooser::filledWith(kWhite)},
                              ColorChoice{frame, ColorChooser::filledWith(kWhite)}};
    for (QPushButton* chooser : {m.tileEditor().fillColorButton(), m.tileEditor().textColorButton(), m.tileEditor().frameColorButton()})
        f.click(chooser);
    // The text box previews fill and text colour as its background and its text; the sample shape
    // shows fill as its brush and frame as its pen.
    QCOMPARE(colorValueOf(m.tileEditor().textBox()->palette().color(QPalette::Base)), fill);
    QCOMPARE(m.tileEditor().styleSample()->brushColor(), fill);
    QCOMPARE(colorValueOf(m.tileEditor().textBox()->palette().color(QPalette::Text)), text);
    QCOMPARE(m.tileEditor().styleSample()->penColor(), frame);
    // Nothing rendered, the existing tile keeps its colours.
    QCOMPARE(surfaceImage(m.previewPane().previewArea()->canvas()), before);
    QCOMPARE(m.workspace.document.fillColorList.at(0), "16777215");
    QVERIFY(!m.workspace.modified);
    // The second tile must carry the new colours, which shows that they reached the style and not
    // only the display.
    f.addTile(QStringLiteral("B"));
    QCOMPARE(m.workspace.document.fillColorList.at(1), std::to_string(fill));
    QCOMPARE(m.workspace.document.textColorList.at(1), std::to_string(text));
    QCOMPARE(m.workspace.document.frameColorList.at(1), std::to_string(frame));
}

// The answers go to fill, text, fill and fill, in that order. A request is recorded before it is
// answered, so request n shows the state that the answers before it left behind.
void WindowCommandsTest::eachColorChooserKeepsItsOwnColourAndCustomSlots()
{
    WindowFixture f;
    MainWindow& m = f.w();
    std::array<ColorValue, 16> slots = ColorChooser::filledWith(kWhite);
    // One slot differs from the rest, so slots leaking into the text colour chooser would be seen
    // in its request.
    slots[0] = kRed;
    f.dialogs.colorAnswers = {ColorChoice{colorOf(0, 255, 0), slots}, std::nullopt,
                              ColorChoice{colorOf(9, 9, 9), ColorChooser::filledWith(kBlack)}, std::nullopt};
    f.click(m.tileEditor().fillColorButton()); // confirmed with a custom slot
    f.click(m.tileEditor().textColorButton()); // another chooser: its own empty slots
    f.click(m.tileEditor().fillColorButton()); // cancelled: neither colour nor slots change
    f.click(m.tileEditor().fillColorButton());
    QCOMPARE(f.dialogs.colorRequests.size(), size_t{4});
    QCOMPARE(f.dialogs.colorRequests[1].customColors, ColorChooser::filledWith(kWhite));
    QCOMPARE(f.dialogs.colorRequests[2].customColors, slots);
    QCOMPARE(f.dialogs.colorRequests[2].color, colorOf(0, 255, 0));
    // The third opening was confirmed with black slots; the fourth starts from them.
    QCOMPARE(f.dialogs.colorRequests[3].customColors, ColorChooser::filledWith(kBlack));
    QCOMPARE(f.dialogs.colorRequests[3].color, colorOf(9, 9, 9));
}

// The first click is cancelled and must change nothing; the second is confirmed and must redraw
// the strip without a further command.
void WindowCommandsTest::fontChooserChangesTheFontOnlyWhenConfirmed()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const TileFont start = m.workspace.tileFont;
    TileFont chosen = start;
    chosen.bold = true;
    chosen.height = -40;
    f.dialogs.fontAnswers = {std::nullopt, chosen};
    f.click(m.generalSettings().fontButton());
    QCOMPARE(m.workspace.tileFont, start);
    QCOMPARE(f.dialogs.fontRequests[0], start);
    // The renderer's bitmap changes with the new font, so the old picture has to be copied before
    // the second click.
    const QImage before = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    f.click(m.generalSettings().fontButton());
    QCOMPARE(m.workspace.tileFont, chosen);
    // The image shows the new font at once, and 画像更新 gives the same.
    const QImage withFont = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    QVERIFY(withFont != before);
    f.click(m.generalSettings().refreshButton());
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()), withFont);
}

// The strip is drawn at twice the size in both directions and then halved, so the result is as
// wide as without anti-aliasing. For a plain result 40 pixels wide, imageWidth() becomes 80 and
// the result bitmap 40.
void WindowCommandsTest::antialiasingTakesEffectAtOnce()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    const QImage result = surfaceImage(m.workspace.renderer.resultBitmap()).copy();
    m.command(CommandId::Antialias2x2)->trigger();
    QVERIFY(m.command(CommandId::Antialias2x2)->isChecked() && !m.command(CommandId::NoAntialias)->isChecked());
    const StripRenderer& r = m.workspace.renderer;
    QCOMPARE(r.resultBitmap().width(), r.imageWidth() / 2);
    QCOMPARE(r.resultBitmap().height(), r.imageHeight() / 2);
    QCOMPARE(r.imageWidth(), result.width() * 2);
    // The preview shows the reduced image at its own size in the top-left corner.
    const RasterSurface& canvas = m.previewPane().previewArea()->canvas();
    // A sample of every third column in row 1 is enough to tell the reduced image from the large
    // one.
    for (int x = 0; x < r.resultBitmap().width(); x += 3)
        QCOMPARE(canvas.pixel(x, 1), r.resultBitmap().pixel(x, 1));
    // Just right of the reduced image the canvas must be white; the large image would still reach
    // this far.
    QCOMPARE(canvas.pixel(r.resultBitmap().width() + 1, 1), kWhite);
}

// change picks the action: 0 to 3 are indexes into the settings boxes, the others are cases of the
// switch in the test.
void WindowCommandsTest::whatTheProjectFileHoldsSetsModified_data()
{
    // What the project file holds is unsaved once changed; the font and the anti-aliasing
    // choice are not in the file.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("modified");
    QTest::newRow("余白") << 0 << true;
    QTest::newRow("枠幅") << 1 << true;
    QTest::newRow("角丸四角設定") << 2 << true;
    QTest::newRow("サイズ調整") << 3 << true;
    QTest::newRow("background colour") << 4 << true;
    QTest::newRow("font") << 5 << false;
    QTest::newRow("anti-aliasing") << 6 << false;
    QTest::newRow("refresh") << 7 << false;
    // Unsaved means different from the starting state, not merely touched, so an edit that is
    // taken back leaves nothing to save.
    QTest::newRow("box edited and edited back") << 8 << false;
}

// Closing serves as the probe: the scripted no keeps a modified window open, while an unmodified
// one closes without asking and leaves that answer unused.
void WindowCommandsTest::whatTheProjectFileHoldsSetsModified()
{
    QFETCH(int, change);
    QFETCH(bool, modified);
    WindowFixture f;
    MainWindow& m = f.w();
    QLineEdit* const boxes[] = {m.generalSettings().marginBox(), m.generalSettings().frameWidthBox(), m.generalSettings().cornerPercentBox(), m.generalSettings().scalePercentBox()};
    // Declared before the switch because C++ does not allow a jump to a later case label past an
    // initialised variable.
    TileFont font = m.workspace.tileFont;
    font.italic = true;
    switch (change) {
    case 4:
        f.dialogs.colorAnswers = {ColorChoice{kRed, ColorChooser::filledWith(kWhite)}};
        f.click(m.generalSettings().backgroundColorButton());
        break;
    case 5:
        f.dialogs.fontAnswers = {font};
        f.click(m.generalSettings().fontButton());
        break;
    case 6: m.command(CommandId::Antialias4x4)->trigger(); break;
    case 7: f.click(m.generalSettings().refreshButton()); break;
    case 8:
        m.generalSettings().frameWidthBox()->setText(QStringLiteral("9"));
        // 3 is the default of this box, so the second edit restores the starting text.
        m.generalSettings().frameWidthBox()->setText(QStringLiteral("3"));
        break;
    // Cases 0 to 3 end here. 10 differs from all four defaults (6, 3, 25 and 100), so each of them
    // is a real change.
    default: boxes[change]->setText(QStringLiteral("10")); break;
    }
    f.dialogs.yesNoAnswers = {false};
    QCOMPARE(m.close(), !modified);
    QCOMPARE(f.dialogs.questions.size(), modified ? 1 : 0);
    QCOMPARE(m.workspace.modified, modified);
}

void WindowCommandsTest::aSettingsBoxCp932CannotHoldBlocksOnlySave_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("outside CP932") << QStringLiteral("é");
    QTest::newRow("pasted line break") << QStringLiteral("1\n2");
}

// Text that cannot be saved in a settings box must not get in the way of editing or exporting. A
// second window with the default margin provides the picture to compare with and, later, a valid
// project file.
void WindowCommandsTest::aSettingsBoxCp932CannotHoldBlocksOnlySave()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    WindowFixture reference;
    reference.addTile(QStringLiteral("A"));
    WindowFixture f;
    MainWindow& m = f.w();
    m.generalSettings().marginBox()->setText(text);
    // Every other command takes the box as not an integer: 余白 falls back to 6.
    f.addTile(QStringLiteral("A"));
    // Comparing with an empty list instead of checking the size makes a failure print the error
    // text.
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(surfaceImage(m.workspace.renderer.resultBitmap()),
             surfaceImage(reference.w().workspace.renderer.resultBitmap()));
    // Insert puts B in front of A, and the delete then takes row 0, which is B. The strip is back
    // to the single tile A, as checked below, after both commands have run with the bad box.
    m.tileListPanel().tileList()->selectRow(0);
    m.tileEditor().textBox()->setText(QStringLiteral("B"));
    f.click(m.tileEditor().insertButton());
    m.tileListPanel().tileList()->selectRow(0);
    f.click(m.tileEditor().deleteButton());
    f.click(m.generalSettings().refreshButton());
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    f.dialogs.saveAnswers = {FileChoice{picture, 2}};
    m.command(CommandId::Export)->trigger();
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    QVERIFY(QFile::exists(picture));

    // Save refuses it: the project file cannot hold it.
    const QString project = dir.filePath(QStringLiteral("project.pvd"));
    f.dialogs.saveAnswers = {FileChoice{project, 1}};
    m.command(CommandId::Save)->trigger();
    QCOMPARE(f.dialogs.errors.size(), 1);
    // The error begins with the label of the box at fault, so the user knows which one to correct.
    QVERIFY(f.dialogs.errors[0].startsWith(QStringLiteral("余白")));
    // The refusal comes before the file is created, so no empty or partial project is left behind.
    QVERIFY(!QFile::exists(project));
    QVERIFY(m.workspace.modified);

    // New and Open reset the boxes.
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    m.generalSettings().marginBox()->setText(text);
    // The reference window now writes a good project to the path that the refused save left
    // unused.
    reference.dialogs.saveAnswers = {FileChoice{project, 1}};
    reference.w().command(CommandId::Save)->trigger();
    f.openAnsweringYes(project);
    // Still the one error from the refused save: opening added none.
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
    QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
    QVERIFY(!m.workspace.modified);
}

// Opening resets the document before it loads the file. The first half checks that an unreadable
// settings box does not stop this; the second, that a load failing after the reset still counts as
// a change and can be undone.
void WindowCommandsTest::aFailedOpenResetsTheDocumentOrKeepsModified()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("one.pvd"));
    {
        // The writer lives in its own block, so its window is gone before the windows under test
        // are built.
        WindowFixture writer;
        writer.addTile(QStringLiteral("F"));
        writer.dialogs.saveAnswers = {FileChoice{project, 1}};
        writer.w().command(CommandId::Save)->trigger();
        QVERIFY(QFile::exists(project));
    }
    // A box CP932 cannot hold: the open goes through, from the reset on.
    {
        WindowFixture f;
        MainWindow& m = f.w();
        f.addTile(QStringLiteral("A"));
        m.generalSettings().marginBox()->setText(QStringLiteral("é"));
        f.openAnsweringYes(project);
        QCOMPARE(f.dialogs.errors, QStringList());
        QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"F"}));
        QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("6"));
        QVERIFY(!m.workspace.modified);
    }
    // The load fails after the reset (a file that cannot be read, one that stops short): the
    // unsaved tiles are gone, so Modified stays set, and undo brings them back.
    const QString shortFile = dir.filePath(QStringLiteral("short.pvd"));
    {
        QFile file(shortFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The settings line stops after its third value and the tile lines are absent, so reading
        // begins normally and fails on the way.
        file.write("Pelvoran SE\r\nSE1.00,6,3\r\n");
    }
    for (const QString& path : {dir.filePath(QStringLiteral("missing.pvd")), shortFile}) {
        WindowFixture f;
        MainWindow& m = f.w();
        f.addTile(QStringLiteral("A"));
        m.generalSettings().marginBox()->setText(QStringLiteral("9"));
        // The yes lets Open discard the unsaved tile; the no is for the close() further down.
        f.dialogs.yesNoAnswers = {true, false};
        f.dialogs.openAnswers = {FileChoice{path, 1}};
        m.command(CommandId::Open)->trigger();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(m.workspace.document.tileCount(), 0);
        QVERIFY(m.workspace.modified);
        // The window must still ask, although it holds no tiles now: closing would lose the chance
        // to undo.
        QVERIFY(!m.close());
        QCOMPARE(f.dialogs.questions.size(), 2);
        // The menu text names the step to be undone, which shows that the failed open was recorded
        // as a step of its own.
        QCOMPARE(m.command(CommandId::Undo)->text(), QStringLiteral("元に戻す: 開く(&U)"));
        m.command(CommandId::Undo)->trigger();
        QCOMPARE(m.workspace.document.textList.items(), (std::vector<std::string>{"A"}));
        // Undo brings back the text of the settings box together with the tiles, not the tiles
        // alone.
        QCOMPARE(m.generalSettings().marginBox()->text(), QStringLiteral("9"));
    }
}

// answers holds the script for the row. In the "clear" row it is empty, and a question with no
// answer left is answered no, so a needless question would also keep the window open.
void WindowCommandsTest::closingAsksOnlyWithUnsavedTiles_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    QTest::newRow("clear") << false << QList<bool>{} << true << 0;
    QTest::newRow("set, no") << true << QList<bool>{false} << false << 1;
    QTest::newRow("set, yes") << true << QList<bool>{true} << true << 1;
}

// After either answer the document is compared as well: closing with yes does not clear the tiles
// or the flag.
void WindowCommandsTest::closingAsksOnlyWithUnsavedTiles()
{
    QFETCH(bool, modified);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    WindowFixture f;
    MainWindow& m = f.w();
    if (modified)
        f.addTile(QStringLiteral("A"));
    f.dialogs.yesNoAnswers.assign(answers.begin(), answers.end());
    QCOMPARE(m.close(), closes);
    QCOMPARE(m.isVisible(), !closes);
    QCOMPARE(f.dialogs.questions.size(), questions);
    // Closing has its own wording, different from the question New asks.
    if (questions > 0)
        QCOMPARE(f.dialogs.questions[0], QStringLiteral("未保存のデータがあります。本当に終了しますか？"));
    // Answered no: the document and Modified stay as they were.
    QCOMPARE(m.workspace.modified, modified);
    QCOMPARE(m.workspace.document.tileCount(), modified ? 1 : 0);
}

// The menu item must go through the same check as closing the window. The two answers are used in
// order: the no keeps the window visible, the yes closes it.
void WindowCommandsTest::exitMenuItemAsksTheSameQuestion()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.dialogs.yesNoAnswers = {false, true};
    m.command(CommandId::Exit)->trigger();
    QVERIFY(m.isVisible());
    m.command(CommandId::Exit)->trigger();
    QVERIFY(!m.isVisible());
    QCOMPARE(f.dialogs.questions.size(), 2);
}

// Fixes the order of steps inside Add: the tile is appended and the text box emptied, then the
// strip is rendered, and only after that is Modified set. A render that fails therefore leaves the
// flag as it was.
void WindowCommandsTest::renderErrorIsReportedAndLeavesModifiedUnset()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    m.workspace.modified = false;
    // A height the renderer cannot read, as only a damaged project file can hold.
    m.workspace.document.heightList.set(0, std::string(1, 'x'));
    // The new tile B is valid. Rendering covers the whole strip, so it fails on the damaged height
    // of tile A.
    f.addTile(QStringLiteral("B"));
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'x' は整数ではありません.")});
    // The steps before the failing render stay done; the ones after it are not done.
    QCOMPARE(m.workspace.document.tileCount(), 2);
    QCOMPARE(m.tileEditor().textBox()->text(), QString());
    QVERIFY(!m.workspace.modified);
    // Once the report is closed the preview is painted again: the indicator is off.
    QVERIFY(!m.previewPane().busyLabel()->isVisibleTo(&m));
    QVERIFY(m.isVisible());
}

// Provides main() with an application object, which widgets need before they can be created. The
// generated moc source is included below because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
