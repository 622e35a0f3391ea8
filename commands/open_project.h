// The Open command from the reset onwards: the question and the file chooser are the front end's.
#pragma once

#include "commands/workspace.h"
#include "files/project_text_encoding.h"

#include <functional>
#include <string>

namespace pelvoran {

// What the load asks of the front end.
struct OpenProjectSteps {
    // Shows messages::kInvalidProjectFile (the load then renders the reset document).
    std::function<void()> showInvalidFileMessage;
    // Empties the text box of the next tile (after a completed load only).
    std::function<void()> clearTextBox;
    // How the file's text is read: CP932, or UTF-8 when the user said so.
    ProjectTextEncoding encoding = ProjectTextEncoding::Cp932;
};

// Resets the document as New does, reads and validates the file, takes its settings and lists,
// renders, repaints and clears Modified. Throws SystemError when the file cannot be read, a line
// or a settings item is missing, or the render fails.
void openProject(Workspace& ws, const std::string& path, PreviewSteps& preview, const OpenProjectSteps& steps);

} // namespace pelvoran
