// The image export after the file and its type are chosen: the branch of the type, then the
// render again once the file is written. The export never touches Modified.
#pragma once

#include "commands/workspace.h"
#include "files/image_format.h"

#include <string>

namespace pelvoran {

// The branch of the type alone: BMP, PNG and JPEG write the result bitmap, SVG the element lines
// of the last render. The exporter, which shows no preview, stops here.
void writeImageFile(const StripRenderer& renderer, const std::string& path, ImageFormat format);

// The same, or with `transparent` the background left clear (writeTransparentImageFile).
void writeImageFile(const StripRenderer& renderer, const std::string& path, ImageFormat format, bool transparent);

// True when the file of `format` holds no bytes: a raster export of a result without pixels
// (a strip without tiles, or before the first render). SVG always writes its document.
bool writesEmptyFile(const StripRenderer& renderer, ImageFormat format);

// BMP, PNG and JPEG write the result bitmap as the last render left it; SVG writes the element
// lines of that render. On an error nothing is rendered and the previous file stays as it was.
void exportImage(Workspace& ws, const std::string& path, ImageFormat format, PreviewSteps& preview);

} // namespace pelvoran
