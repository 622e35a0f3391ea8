#include "cli/export_document.h"

#include "cli/export_warnings.h"
#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "commands/streamed_export.h"
#include "commands/transparent_export.h"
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

std::optional<std::string> exportDocument(const DocumentExport& job)
{
    std::optional<std::string> message;
    const std::optional<std::string> report = errorReportOf([&job, &message] {
        Workspace ws;
        ws.tileFont = job.font;
        ws.antialias = job.antialias;
        NoPreview preview;
        bool invalidFile = false;
        const std::string input = fullPath(job.input);
        const std::string output = fullPath(job.output);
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
        if (invalidFile) {
            message = messages::kInvalidProjectFile;
            return;
        }
        // The window asks first; the exporter says so and writes the file all the same.
        if (writesEmptyFile(ws.renderer, job.format))
            printWarning(emptyOutputWarning(job.output));
        if (job.transparent)
            writeTransparentImageFile(ws.renderer, output, job.format);
        else if (!streamed.wrote())
            writeImageFile(ws.renderer, output, job.format);
    });
    return report ? report : message;
}

} // namespace pelvoran
