// The program's window started as the program starts it (ui/main.cpp), ended at its first frame
// (first_frame.h). A project file given is opened before the window is shown, as the program
// does, so that the first frame holds its painted strip.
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
    if (argc == 2)
        window.projectFiles().openProjectFile(std::string(argv[1]));
    pelvoran::bench::EndAtFirstFrame end(window);
    window.show();
    return app.exec();
}
