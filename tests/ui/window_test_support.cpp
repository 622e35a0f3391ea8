/*
 * Drives a real main window inside the test process and reads back what it holds. A fixture builds
 * the window on scripted dialogs, its helpers send mouse and key events or trigger commands, and
 * the free functions turn menus, style controls and files into values a test can compare. Answers
 * have to be in the dialogs before the command that asks for them runs.
 */
#include "window_test_support.h"

#include "document/cp932.h"
#include "project_bytes.h"
#include "render/raster_surface.h"
#include "ui/tile_list_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace pelvoran {

// `dialogs` is declared before `window`, so it is constructed before it is handed over here and
// destroyed after the window.
WindowFixture::WindowFixture() : window(std::make_unique<MainWindow>(dialogs))
{
    window->show();
    QApplication::processEvents();
}

void WindowFixture::addTile(const QString& text)
{
    // setText replaces what the box held, so nothing of an earlier tile's text is left in front.
    window->tileEditor().textBox()->setText(text);
    click(window->tileEditor().addButton());
}

void WindowFixture::click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

bool WindowFixture::activate()
{
    window->activateWindow();
    // Ends as soon as the window is active; five minutes without it is a hang, not a slow machine.
    return QTest::qWaitForWindowActive(window.get(), 300000);
}

void WindowFixture::typeIntoTextBox(const QString& text, Qt::Key key)
{
    // keyClicks types at the cursor, unlike addTile, which replaces the whole text.
    window->tileEditor().textBox()->setFocus();
    QTest::keyClicks(window->tileEditor().textBox(), text);
    QTest::keyClick(window->tileEditor().textBox(), key);
}

void WindowFixture::openAnsweringYes(const QString& path)
{
    // Assigning, not appending, drops answers left over from an earlier call.
    dialogs.yesNoAnswers = {true};
    dialogs.openAnswers = {FileChoice{path, 1}};
    window->command(CommandId::Open)->trigger();
}

void WindowFixture::repaintTileList(int times)
{
    for (int i = 0; i < times; ++i) {
        // repaint() paints at once; update() could merge several requests into one paint.
        window->tileListPanel().tileList()->viewport()->repaint();
        QApplication::processEvents();
    }
}

QStringList menuTitles(MainWindow& window)
{
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

StyleInControls styleInControls(const MainWindow& window)
{
    return {window.tileEditor().textBox()->text(),
            window.tileEditor().heightBox()->text(),
            window.tileEditor().invertBox()->isChecked(),
            window.tileEditor().shapeBox()->currentIndex(),
            window.tileEditor().topButton()->isChecked()      ? 1
            : window.tileEditor().middleButton()->isChecked() ? 2
            : window.tileEditor().bottomButton()->isChecked() ? 3
                                               : 0};
}

// QCOMPARE finds this overload through the argument's namespace and frees the returned array with
// delete[].
char* toString(const StyleInControls& style)
{
    return QTest::toString(QStringLiteral("text \"%1\", height \"%2\", invert %3, shape %4, vertical %5")
                               .arg(style.text, style.height)
                               .arg(style.invert)
                               .arg(style.shape)
                               .arg(style.vAlign));
}

QByteArray fileContents(const QString& path)
{
    // Opened without text mode, so CR LF comes back unchanged.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeProjectFile(const std::string& path, const std::vector<const char*>& lines)
{
    std::vector<std::string> converted;
    for (const char* line : lines)
        converted.push_back(cp932(line));
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << test::lineFile(converted);
}

void setUpFonts()
{
    // Each test program has user settings of its own (the recent files), apart from the user's
    // and from the other test programs running beside it.
    static QTemporaryDir settings;
    // QSettings objects that already exist keep their old path, so this has to run before the
    // first window is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
}

std::string cp(const char* utf8) { return cp932(utf8); }

} // namespace pelvoran
