// The program: the application titled "PelvoranSE", its one window, and the project file
// named by the one argument (as a file manager passes it), opened as the open command does.
#include "files/face_cache_file.h"
#include "files/output_file.h"
#include "render/raster_surface.h"
#include "ui/main_window.h"
#include "ui/program_info.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_translations.h"
#include "ui/recovery_controller.h"

#include <QApplication>
#include <optional>
#include <string>

int main(int argc, char* argv[])
{
    pelvoran::ignoreFileSizeLimitSignal();
    pelvoran::useFaceCacheFile(); // the window says nothing of a cache it may not use
    if (const auto status = pelvoran::answerInformationOption(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pelvoran"));
    pelvoran::installQtTranslations(app);

    pelvoran::QtDialogs dialogs;
    pelvoran::MainWindow window(dialogs);
    dialogs.setParent(&window);
    // Unsaved edits kept against a crash; at start, those a window no longer running left are
    // offered first, and recovered they take the place of the file named by the argument.
    pelvoran::RecoveryController& recovery = window.recovery();
    recovery.keepIn(pelvoran::RecoveryFolder::open(pelvoran::RecoveryFolder::defaultStateHome()));

    // The argument's own bytes (QApplication has taken its options out of argv): arguments()
    // would replace a byte that is not UTF-8, and so name another file. Opened before the
    // window is shown, the strip is in the window's first frame, and the render's repaint of
    // the hidden window costs nothing.
    if (!recovery.offerRecovery() && argc == 2)
        window.projectFiles().openProjectFile(std::string(argv[1]));
    window.show();
    return app.exec();
}
