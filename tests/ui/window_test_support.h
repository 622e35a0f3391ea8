// What the window tests share: a window on scripted dialogs, and helpers that act as the user.
#pragma once

#include "scripted_dialogs.h"
#include "ui/main_window.h"

#include <QString>
#include <memory>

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
};

// Registers the font substitutions once; call from initTestCase.
void setUpFonts();

// A CP932 list entry from UTF-8 source text.
std::string cp(const char* utf8);

} // namespace pelvoran
