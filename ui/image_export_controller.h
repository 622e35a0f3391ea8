// 画像保存(&S): the image export, and 画像をコピー(&C): the strip to the clipboard as an image
// and as SVG. Owns the export chooser and what it keeps between openings. It renders the strip
// again when the preview shows other settings than the controls, asks before writing a file
// without pixels, and writes the chosen type; it changes nothing but the chooser, the preview,
// the output file and the clipboard, and reaches the window only through its context.
#pragma once

#include "ui/dialogs.h"
#include "ui/window_context.h"

#include <functional>
#include <string>

namespace pelvoran {

class ImageExportController final {
public:
    // `projectPath` is the project file last opened or saved (bytes), where the chooser starts;
    // `paintPreview` paints the preview after a render.
    ImageExportController(WindowContext context, std::function<const std::string&()> projectPath,
                          std::function<void()> paintPreview);

    void exportImage();
    void copyImage();

private:
    WindowContext c_;
    std::function<const std::string&()> projectPath_;
    std::function<void()> paintPreview_;
    FileChooser chooser_;
};

} // namespace pelvoran
