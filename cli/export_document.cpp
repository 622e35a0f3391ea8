#include "cli/export_document.h"

#include "cli/export_warnings.h"
#include "cli/standard_streams.h"
#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "commands/streamed_export.h"
#include "document/messages.h"
#include "files/output_target.h"

#include <filesystem>

namespace pelvoran {

std::string fullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

namespace {

// Opens the project and writes its image to `output`; the invalid-file message when the file
// is no project's. Throws SystemError.
std::optional<std::string> writeDocumentImage(const DocumentExport& job, const std::string& output)
{
    Workspace ws;
    ws.tileFont = job.font;
    ws.antialias = job.antialias;
    NoPreview preview;
    bool invalidFile = false;
    const std::string input = fullPath(job.input);
    refuseOutputOverInput(input, output);
    // The render of a completed load, the last step of the open, writes PNG and JPEG
    // files as it draws.
    StreamedExport streamed(output, job.format);
    const auto streamTheRender = [&] {
        if (StreamedExport::streams(job.format) && !job.transparent)
            ws.renderer.setResultReader(&streamed);
    };
    OpenProjectSteps steps{[&invalidFile] { invalidFile = true; }, streamTheRender};
    steps.encoding = projectEncodingOf(job);
    openProject(ws, input, preview, steps);
    ws.renderer.setResultReader(nullptr);
    if (invalidFile)
        return messages::kInvalidProjectFile;
    // The window asks first; the exporter says so and writes the file all the same.
    if (writesEmptyFile(ws.renderer, job.format))
        printWarning(emptyOutputWarning(job.output));
    if (!streamed.wrote())
        writeImageFile(ws.renderer, output, job.format, job.transparent);
    return std::nullopt;
}

} // namespace

std::optional<std::string> exportDocument(const DocumentExport& job)
{
    std::optional<std::string> message;
    const std::optional<std::string> report = errorReportOf([&job, &message] {
        DocumentExport readable = job;
        readable.input = readablePath(job.input);
        writeImageTo(job.output, job.format, [&](const std::string& path) {
            message = writeDocumentImage(readable, fullPath(path));
            return !message;
        });
    });
    return report ? report : message;
}

} // namespace pelvoran
