// pelvoran-export: opens a project file as the window's Open does and writes its strip as the
// window's image export does, without a display.
#include "cli/batch_export.h"
#include "cli/batch_folder.h"
#include "cli/export_document.h"
#include "cli/export_options.h"
#include "cli/export_warnings.h"
#include "cli/standard_streams.h"
#include "cli/template_options.h"
#include "cli/text_strip_export.h"
#include "document/error_report.h"
#include "document/exporter_messages.h"
#include "files/face_cache_file.h"
#include "files/output_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int runExport(const pelvoran::ExportOptions& options)
{
    using namespace pelvoran;
    if (const auto error = exportDocument(exportOf(options, options.input, options.output))) {
        printError(*error);
        return kExitError;
    }
    return EXIT_SUCCESS;
}

// What is wrong with the run before anything is read or written: an image for a terminal, a
// batch folder that is not there.
std::optional<std::string> refusalOf(const pelvoran::ExportOptions& options)
{
    using namespace pelvoran;
    if (isStandardStream(options.output) && standardOutputIsTerminal())
        return std::string(messages::exporter::kImageToTerminal);
    if (options.batchDir)
        return unusableBatchFolder(*options.batchDir);
    return std::nullopt;
}

int run(const pelvoran::ExportOptions& options, const std::vector<pelvoran::DocumentExport>& batch)
{
    using namespace pelvoran;
    if (const auto refusal = refusalOf(options)) {
        printError(errorReportText(*refusal));
        return kExitError;
    }
    if (options.fontGiven)
        warnOfMissingFont(options.font);
    if (options.textStrips.given())
        return runTextStrips(options);
    return options.batchDir ? runBatch(batch, options.quiet) : runExport(options);
}

// Sanitizer builds exit normally, so that the leak check still runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kExitNormally = true;
#elif defined(__has_feature)
constexpr bool kExitNormally = __has_feature(address_sanitizer);
#else
constexpr bool kExitNormally = false;
#endif

// Every output is committed by now; what remains is tearing down the font configuration and the
// glyph caches, which a small export would otherwise pay for on every run. Sanitizer builds
// return from main instead, so that the leak check runs.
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
    using namespace pelvoran;
    ignoreFileSizeLimitSignal();
    useFaceCacheFile([](const std::string& folder) { printWarning(refusedFaceCacheWarning(folder)); });
    ExportOptions options;
    std::vector<DocumentExport> batch;
    try {
        options = parseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.batchDir && !options.textStrips.given())
            batch = planBatch(options);
    } catch (const UsageError& e) {
        printError(messages::exporter::kPrefix + std::string(e.what()));
        std::fprintf(stderr, "%s\n", messages::exporter::kSeeHelp);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::fputs(versionText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (options.listTemplates)
        return finish(printTemplateNames());
    return finish(run(options, batch));
}
