// What the window tests share: a window on scripted dialogs, and helpers that act as the user.
#pragma once

#include "scripted_dialogs.h"
#include "ui/main_window.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace pelvoran {

struct WindowFixture {
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    // Makes the window and shows it, as the program does.
    WindowFixture();
    MainWindow& w() { return *window; }

    // Types `text` into the text box and presses "追加".
    void addTile(const QString& text);
    void click(QWidget* button);
    // Makes the window the active one, for key presses; false when it does not become active.
    bool activate();
    // Types `text` into the text box, which takes the focus, and presses `key` there.
    void typeIntoTextBox(const QString& text, Qt::Key key = Qt::Key_Return);
    // Answers the unsaved-data question yes and the open chooser with `path`, then opens.
    void openAnsweringYes(const QString& path);
    // Repaints the tile list `times` times, as the window does while it is shown.
    void repaintTileList(int times);
};

// The titles of the menu bar's menus, in order.
QStringList menuTitles(MainWindow& window);

// What the style controls hold: the tile that Add would make, as the user sees it.
struct StyleInControls {
    QString text;
    QString height;
    bool invert = false;
    int shape = 0;
    int vAlign = 3;  // the checked button: 1 top, 2 centre, 3 bottom, 0 none
    bool operator==(const StyleInControls&) const = default;
};
StyleInControls styleInControls(const MainWindow& window);
// For QCOMPARE's message.
char* toString(const StyleInControls& style);

// The file's bytes; empty when it cannot be read.
QByteArray fileContents(const QString& path);
// Writes `lines` (UTF-8 source text) as a CP932 CR LF project file at `path` (bytes).
void writeProjectFile(const std::string& path, const std::vector<const char*>& lines);

// Registers the font substitutions once; call from initTestCase.
void setUpFonts();

// A CP932 list entry from UTF-8 source text.
std::string cp(const char* utf8);

} // namespace pelvoran
