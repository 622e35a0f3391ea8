// The window without the mouse: the focus after New and Open, Return in the tile list, and a
// menu item for every command that a button starts.
#include "window_test_support.h"

#include "ui/tile_list_view.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace pelvoran;

namespace {

// QWidget::focusWidget gives the child that holds the focus within this window, whether or not the
// window is the active one.
QWidget* focused(MainWindow& m) { return m.focusWidget(); }

} // namespace

// The tests put the focus on some other control before a command, because the text box has it from
// the start and a check for it there would prove nothing.
class WindowKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        setUpFonts();
        QVERIFY(dir.isValid());
    }

    void focusGoesToTheTextBoxAfterNewAndOpen();
    void focusStaysWhenNewOrOpenIsDeclined();
    void returnInTheListLoadsTheSelectedTile();
    void everyButtonHasAMenuItem();

private:
    QTemporaryDir dir;
};

void WindowKeyboardTest::focusGoesToTheTextBoxAfterNewAndOpen()
{
    const QString path = dir.filePath(QStringLiteral("one.pvd"));
    // This is a complete project with one tile: header, settings and eight attribute lines with a
    // single value each.
    writeProjectFile(QFile::encodeName(path).toStdString(),
                     {"Pelvoran SE", "SE1.00,6,3,25,100,16777215", "A", "30", "0", "10485760", "16777215",
                      "10485760", "0", "3"});
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("A"));

    m.generalSettings().refreshButton()->setFocus();
    f.dialogs.yesNoAnswers = {true};
    m.command(CommandId::New)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 0);
    // The cast is needed because QCOMPARE takes two values of the same type.
    QCOMPARE(focused(m), static_cast<QWidget*>(m.tileEditor().textBox()));

    m.tileListPanel().tileList()->setFocus();
    f.openAnsweringYes(path);
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(focused(m), static_cast<QWidget*>(m.tileEditor().textBox()));

    // Also after a file that fails validation: the document is new then.
    const QString bad = dir.filePath(QStringLiteral("bad.pvd"));
    // The header is cut short and the tile lines are left out, so the file opens but does not pass
    // validation.
    writeProjectFile(QFile::encodeName(bad).toStdString(), {"Pelvoran", "SE1.00,6,3,25,100,16777215"});
    m.generalSettings().marginBox()->setFocus();
    f.openAnsweringYes(bad);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(focused(m), static_cast<QWidget*>(m.tileEditor().textBox()));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowKeyboardTest::focusStaysWhenNewOrOpenIsDeclined()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    f.addTile(QStringLiteral("A"));
    m.generalSettings().refreshButton()->setFocus();
    // One no is used up by New and the other by Open.
    f.dialogs.yesNoAnswers = {false, false};
    m.command(CommandId::New)->trigger();
    m.command(CommandId::Open)->trigger();
    QCOMPARE(m.workspace.document.tileCount(), 1);
    QCOMPARE(focused(m), static_cast<QWidget*>(m.generalSettings().refreshButton()));
    // A cancelled file chooser leaves the focus too.
    f.dialogs.yesNoAnswers = {true};
    // The yes above gets past the question, so it is the chooser that ends this Open.
    f.dialogs.openAnswers = {std::nullopt};
    m.command(CommandId::Open)->trigger();
    QCOMPARE(focused(m), static_cast<QWidget*>(m.generalSettings().refreshButton()));
    QCOMPARE(f.dialogs.unexpected, 0);
}

void WindowKeyboardTest::returnInTheListLoadsTheSelectedTile()
{
    WindowFixture f;
    MainWindow& m = f.w();
    QVERIFY(f.activate());
    // The two tiles get different heights, 24 and 40, so that loading a row can be told from
    // leaving the boxes as they were.
    m.tileEditor().heightBox()->setText(QStringLiteral("24"));
    f.addTile(QStringLiteral("A"));
    m.tileEditor().heightBox()->setText(QStringLiteral("40"));
    f.addTile(QStringLiteral("B"));
    QVERIFY(m.command(CommandId::LoadTile)->text().contains(QStringLiteral("(&L)")));

    m.tileListPanel().tileList()->setFocus();
    m.tileListPanel().tileList()->selectRow(0);
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Return);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("A"));
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("24"));
    m.tileListPanel().tileList()->selectRow(1);
    // The Enter key of the number pad is a key code of its own and comes with the keypad modifier,
    // so it is tested apart from Return.
    QTest::keyClick(m.tileListPanel().tileList(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m.tileEditor().textBox()->text(), QStringLiteral("B"));
    QCOMPARE(m.tileEditor().heightBox()->text(), QStringLiteral("40"));
    // Return in the list adds nothing.
    QCOMPARE(m.workspace.document.tileCount(), 2);
}

void WindowKeyboardTest::everyButtonHasAMenuItem()
{
    WindowFixture f;
    MainWindow& m = f.w();
    f.addTile(QStringLiteral("A"));
    f.addTile(QStringLiteral("B"));
    m.tileListPanel().tileList()->selectRow(0);
    // The choosers are cancelled.
    f.dialogs.colorAnswers = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    f.dialogs.fontAnswers = {std::nullopt};

    // A QSignalSpy cannot be copied, so the map holds pointers. It is keyed by button so that a
    // failure can name the one that was not reached.
    std::map<QPushButton*, std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : m.findChildren<QPushButton*>())
        clicks[button] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    // The count guards the search itself: a button added to the window without a menu item makes
    // this test stop here or below.
    QCOMPARE(clicks.size(), size_t(9));

    // Every item of the edit menu, each picked with the first row selected.
    for (QAction* item : m.menu(CommandMenu::Edit)->actions()) {
        // An item such as Delete can change the selection, and the next item would then be greyed
        // out and skipped.
        m.tileListPanel().tileList()->selectRow(0);
        // The menu is never really opened, so its signal is sent by hand to bring the enabled
        // state of the items up to date.
        Q_EMIT m.menu(CommandMenu::Edit)->aboutToShow();
        if (!item->isSeparator() && !item->menu() && item->isEnabled())
            item->trigger();
    }
    // The spies listen to the buttons, so an item passes only if triggering it produces a click of
    // its button. At least one is asked for, since several items may lead to the same button.
    for (const auto& [button, spy] : clicks)
        QVERIFY2(spy->count() >= 1, qPrintable(button->objectName()));
    QCOMPARE(f.dialogs.unexpected, 0);

    // Greyed out as their buttons are.
    m.tileListPanel().tileList()->clearSelectedRow();
    Q_EMIT m.menu(CommandMenu::Edit)->aboutToShow();
    QVERIFY(!m.command(CommandId::Insert)->isEnabled());
    QVERIFY(!m.command(CommandId::Delete)->isEnabled());
    QVERIFY(m.command(CommandId::Add)->isEnabled());
}

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
