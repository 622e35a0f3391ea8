/*
 * Resets the workspace before reading the file, so the previous tiles are already gone when the
 * load throws.
 */
#include "commands/open_project.h"

#include "files/project_file_load.h"

namespace pelvoran {

void openProject(Workspace& ws, const std::string& path, PreviewSteps& preview, const OpenProjectSteps& steps)
{
    ws.resetAsNew(preview);
    if (loadProject(path, ws.document, ws.settings, steps.encoding)) {
        if (steps.clearTextBox)
            steps.clearTextBox();
    } else if (steps.showInvalidFileMessage) {
        steps.showInvalidFileMessage();
    }
    // Needed after a rejected file too: resetAsNew rendered before it reset the settings.
    ws.render(preview);
    preview.paintPreview();
    ws.modified = false;
}

} // namespace pelvoran
