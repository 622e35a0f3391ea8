// pelvoran-export: opens a project file as the window's Open does and writes its strip as the
// window's image export does, without a display.
#include "cli/batch_export.h"
#include "cli/export_document.h"
#include "cli/export_options.h"
#include "render/raster_surface.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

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
    DocumentExport job;
    job.input = options.input;
    job.output = options.output;
    job.format = options.format;
    job.antialias = options.antialias;
    job.font = options.font;
    if (const auto error = exportDocument(job)) {
        printError(*error);
        return kExitError;
    }
    return EXIT_SUCCESS;
}

// Sanitizer builds exit normally, so that the leak check still runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kExitNormally = true;
#elif defined(__has_feature)
constexpr bool kExitNormally = __has_feature(address_sanitizer);
#else
constexpr bool kExitNormally = false;
#endif

// Every output is committed by now; what remains is tearing down Qt, its platform plugin and
// the font configuration, which a small export would otherwise pay for on every run. Sanitizer
// builds return from main instead, so that Qt is torn down and the leak check sees no
// fontconfig state still held by the application object.
int finish(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (!kExitNormally)
        std::_Exit(status);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    pelvoran::ExportOptions options;
    std::vector<pelvoran::DocumentExport> batch;
    try {
        options = pelvoran::parseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.batchDir)
            batch = pelvoran::planBatch(options);
    } catch (const pelvoran::UsageError& e) {
        std::fprintf(stderr, "pelvoran-export: %s\n\n%s", e.what(), pelvoran::usageText().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(pelvoran::usageText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::fputs(pelvoran::versionText().c_str(), stdout);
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
    pelvoran::registerFontSubstitutions(options.font.name);
    return finish(options.batchDir ? pelvoran::runBatch(batch) : runExport(options));
}
