// The program: the application titled "PelvoranSE", its one window, and the project file
// named by the one argument (as a file manager passes it), opened as the open command does.
#include "render/raster_surface.h"
#include "ui/main_window.h"
#include "ui/program_info.h"
#include "ui/qt_dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const auto status = pelvoran::answerInformationOption(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pelvoran"));
    pelvoran::registerFontSubstitutions();

    pelvoran::QtDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    dialogs.setParent(&window);
    window.show();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2)
        window.openProjectFile(arguments.at(1));
    return app.exec();
}
