// The image file types of the export, each once: its --format name (also the extension the
// exporter's batches write), the extensions an output name selects it by, the export chooser's
// filter entry, and its writer. Adding a type is one row of kImageFormats.
#pragma once

#include "render/strip_renderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

enum class ImageFormat { Bmp, Png, Jpeg, Svg };

struct ImageFormatInfo {
    ImageFormat format;
    const char* name;
    const char* extension;                // with its dot; the chooser's pattern and default suffix
    const char* otherExtension = nullptr; // a second one an output name may end in
    const char* filterCaption = "";       // UTF-8, the chooser's entry
    // BMP, PNG and JPEG write the result bitmap, SVG the element lines of the last render.
    void (*write)(const StripRenderer& renderer, const std::string& utf8Path) = nullptr;
};

// The writers of the table.
void writeBmpFile(const StripRenderer& renderer, const std::string& utf8Path);
void writePngFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeJpegFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeSvgFile(const StripRenderer& renderer, const std::string& utf8Path);

// In the order of the export chooser's entries.
inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "bmp", ".bmp", nullptr, "ビットマップ (*.bmp)", writeBmpFile},
    {ImageFormat::Png, "png", ".png", nullptr, "PNG (*.png)", writePngFile},
    {ImageFormat::Jpeg, "jpeg", ".jpg", ".jpeg", "JPEG (*.jpg)", writeJpegFile},
    {ImageFormat::Svg, "svg", ".svg", nullptr, "SVG (*.svg)", writeSvgFile},
};

const ImageFormatInfo& imageFormatInfo(ImageFormat format);
// By its name or one of its extensions without the dot, case aside: "png", "PNG", "jpg", "Jpeg".
std::optional<ImageFormat> imageFormatNamed(std::string_view name);
// By the extension, case aside (".PNG" as ".png"); nothing for an extension no format has.
std::optional<ImageFormat> imageFormatOfExtension(std::string_view extension);

} // namespace pelvoran
