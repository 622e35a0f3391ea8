#include "commands/transparent_export.h"

#include "document/messages.h"
#include "document/system_error.h"
#include "files/image_view.h"
#include "files/output_file.h"
#include "files/png_encoder.h"
#include "render/transparent_result.h"

namespace pelvoran {

bool takesTransparency(ImageFormat format) { return format == ImageFormat::Png || format == ImageFormat::Svg; }

void checkTakesTransparency(ImageFormat format)
{
    if (!takesTransparency(format))
        throw SystemError(messages::noTransparencyInFormat(format == ImageFormat::Bmp ? "BMP" : "JPEG"));
}

void writeTransparentImageFile(const StripRenderer& renderer, const std::string& path, ImageFormat format)
{
    checkTakesTransparency(format);
    if (format != ImageFormat::Png) {
        imageFormatInfo(format).write(renderer, path);
        return;
    }
    // The pixels are made before the file is touched, as for every raster export.
    const RasterSurface image = transparentResultOf(renderer);
    OutputFile file(path);
    writeRgbaPng(viewOf(image), file);
    file.commit();
}

} // namespace pelvoran
