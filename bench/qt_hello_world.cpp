// The floor of the window's start-up: a Qt Widgets window with one label, shown, ended at its
// first frame (first_frame.h). bench/peers compares the program's window with it.
#include "first_frame.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello, world"));
    window.resize(720, 480);
    const pelvoran::bench::EndAtFirstFrame end(window);
    window.show();
    return app.exec();
}
