// The program's window started as the program starts it (ui/main.cpp), ended at its first frame
// (first_frame.h). With a project file, which the program opens after that frame, it ends once
// the file's strip has been painted too; with --first-frame before the file, at the first frame
// (the strip still to come).
#include "first_frame.h"
#include "ui/after_first_frame.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pelvoran"));
    pelvoran::installQtTranslations(app);

    const bool firstFrameOnly = argc > 1 && std::string(argv[1]) == "--first-frame";
    const int fileArg = firstFrameOnly ? 2 : 1;
    pelvoran::QtDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    dialogs.setParent(&window);
    if (argc > fileArg)
        pelvoran::runAfterFirstFrame(window, [&window, firstFrameOnly, path = std::string(argv[fileArg])] {
            window.projectFiles().openProjectFile(path);
            if (firstFrameOnly)
                return;
            // Paints and flushes the whole window with the strip now, then ends.
            window.repaint();
            std::fflush(stdout);
            ::_exit(0);
        });
    // Installed last, so that it sees the first paint first: it ends before the file opens.
    std::optional<pelvoran::bench::EndAtFirstFrame> end;
    if (argc <= fileArg || firstFrameOnly)
        end.emplace(window);
    window.show();
    return app.exec();
}
