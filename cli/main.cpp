// pelvoran-export: opens a project file as the window's Open does and writes its strip as the
// window's image export does, without a display.
#include "cli/batch_export.h"
#include "cli/export_document.h"
#include "cli/export_options.h"
#include "cli/export_warnings.h"
#include "cli/terminal_text.h"
#include "cli/text_strip_export.h"
#include "files/face_cache_file.h"
#include "files/output_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

void printError(const std::string& utf8Text)
{
    std::fputs(pelvoran::terminalText(utf8Text).c_str(), stderr);
    std::fputc('\n', stderr);
}

int runExport(const pelvoran::ExportOptions& options)
{
    using namespace pelvoran;
    if (const auto error = exportDocument(exportOf(options, options.input, options.output))) {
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
    pelvoran::ignoreFileSizeLimitSignal();
    pelvoran::useFaceCacheFile([](const std::string& folder) { pelvoran::printWarning(pelvoran::refusedFaceCacheWarning(folder)); });
    pelvoran::ExportOptions options;
    std::vector<pelvoran::DocumentExport> batch;
    try {
        options = pelvoran::parseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.batchDir && !options.textStrips.given())
            batch = pelvoran::planBatch(options);
    } catch (const pelvoran::UsageError& e) {
        std::fprintf(stderr, "pelvoran-export: %s\n\n%s", pelvoran::terminalText(e.what()).c_str(), pelvoran::usageText().c_str());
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

    if (options.textStrips.given())
        return finish(pelvoran::runTextStrips(options));
    return finish(options.batchDir ? pelvoran::runBatch(batch) : runExport(options));
}
