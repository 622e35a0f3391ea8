// The project data file (*.pvd): ten CR LF lines in CP932, the header line, the settings line
// and the eight attribute lists as comma text.
#pragma once

#include "commands/workspace.h"

#include <functional>
#include <string>

namespace pelvoran {

// Writes the document and its settings to `utf8Path`, replacing the file as a whole.
// Leaves Modified alone: the caller clears it once this returns.
void saveProject(const Workspace& ws, const std::string& utf8Path);

// What the load asks of the front end.
struct OpenProjectSteps {
    // Shows "ファイルが正しくありません。" (the load then renders the reset document).
    std::function<void()> showInvalidFileMessage;
    // Empties the text box of the next tile (after a completed load only).
    std::function<void()> clearTextBox;
};

// Open, from the reset onwards (the question and the file chooser are the caller's): resets the
// document as New does, reads and validates the file, takes its settings and lists, renders,
// repaints and clears Modified. Throws SystemError when the file cannot be read, a line or a
// settings item is missing, or the render fails. After a missing line or item the attribute
// lists and the display list are all empty, so the document stays consistent.
void openProject(Workspace& ws, const std::string& utf8Path, PreviewSteps& preview, const OpenProjectSteps& steps);

// The header line and the format tag of the settings line, in CP932 (ASCII).
inline constexpr const char* kProjectHeaderLine = "Pelvoran SE";
inline constexpr const char* kProjectFormatTag = "SE1.00";

} // namespace pelvoran
