#include "cli/export_document.h"

#include "document/error_report.h"
#include "document/system_error.h"
#include "files/image_export.h"
#include "files/project_file.h"

#include <new>

namespace pelvoran {

std::optional<std::string> exportDocument(const DocumentExport& job)
{
    try {
        Workspace ws;
        ws.tileFont = job.font;
        ws.antialias = job.antialias;
        NoPreview preview;
        bool invalidFile = false;
        openProject(ws, job.input, preview, {[&invalidFile] { invalidFile = true; }, [] {}});
        if (invalidFile)
            return "ファイルが正しくありません。";
        // The export reads the result bitmap and the element lines only; without the work
        // bitmap the encoder's copy of the pixels does not add to the render's peak memory.
        ws.renderer.releaseWorkBitmap();
        writeImageFile(ws, job.output, job.format);
        return std::nullopt;
    } catch (const SystemError& e) {
        return errorReportText(e.what());
    } catch (const std::bad_alloc&) {
        return errorReportText("システム リソースが足りません");
    } catch (const std::exception& e) {
        return errorReportText(e.what());
    }
}

} // namespace pelvoran
