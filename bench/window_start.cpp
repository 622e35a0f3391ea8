// The program's window started as the program starts it (ui/main.cpp), with an optional project
// file opened before the event loop runs, ended at its first frame (first_frame.h).
#include "first_frame.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"

#include <QApplication>
#include <string>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pelvoran"));
    pelvoran::installQtTranslations(app);

    pelvoran::QtDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    dialogs.setParent(&window);
    const pelvoran::bench::EndAtFirstFrame end(window);
    window.show();
    if (argc == 2)
        window.openProjectFile(std::string(argv[1]));
    return app.exec();
}
