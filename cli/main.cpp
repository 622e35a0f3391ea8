// pelvoran-export: opens a project file as the window's Open does and writes its strip as the
// window's image export does, without a display.
#include "cli/export_options.h"
#include "document/error_report.h"
#include "document/system_error.h"
#include "files/image_export.h"
#include "files/project_file.h"
#include "render/raster_surface.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

void printError(const std::string& utf8Text)
{
    std::fputs(utf8Text.c_str(), stderr);
    std::fputc('\n', stderr);
}

// Standard error carries the system's messages only; Qt's notes about the environment (a
// missing runtime directory, say) are not for the user of the exporter.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printError(message.toStdString());
}

int runExport(const pelvoran::ExportOptions& options)
{
    using namespace pelvoran;
    try {
        Workspace ws;
        ws.tileFont = options.font;
        ws.antialias = options.antialias;
        NoPreview preview;
        bool invalidFile = false;
        openProject(ws, options.input, preview, {[&invalidFile] { invalidFile = true; }, [] {}});
        if (invalidFile) {
            printError("ファイルが正しくありません。");
            return kExitError;
        }
        writeImageFile(ws, options.output, options.format);
        return EXIT_SUCCESS;
    } catch (const SystemError& e) {
        printError(errorReportText(e.what()));
    } catch (const std::bad_alloc&) {
        printError(errorReportText("システム リソースが足りません"));
    } catch (const std::exception& e) {
        printError(errorReportText(e.what()));
    }
    return kExitError;
}

} // namespace

int main(int argc, char** argv)
{
    pelvoran::ExportOptions options;
    try {
        options = pelvoran::parseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const pelvoran::UsageError& e) {
        std::fprintf(stderr, "pelvoran-export: %s\n\n%s", e.what(), pelvoran::usageText().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(pelvoran::usageText().c_str(), stdout);
        return EXIT_SUCCESS;
    }

    // Text needs the font database, which needs a platform; none needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees no arguments, so that none of ours is taken for one of its own.
    qInstallMessageHandler(keepQtNotesQuiet);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    pelvoran::registerFontSubstitutions();
    return runExport(options);
}
