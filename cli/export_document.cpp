#include "cli/export_document.h"

#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/open_project.h"
#include "document/messages.h"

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
        openProject(ws, fullPath(job.input), preview, {[&invalidFile] { invalidFile = true; }, [] {}});
        if (invalidFile) {
            message = messages::kInvalidProjectFile;
            return;
        }
        writeImageFile(ws.renderer, fullPath(job.output), job.format);
    });
    return report ? report : message;
}

} // namespace pelvoran
