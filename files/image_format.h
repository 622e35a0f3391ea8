// The image file types of the export, each once: its --format name (also the extension the
// exporter's batches write), the extensions an output name selects it by, the export chooser's
// filter entry, its writer, and for a type that can be written while the strip is drawn, the
// maker of its row stream (row_stream.h). Adding a type is its writer, one row of kImageFormats
// and the build: the exporter's usage messages and the export chooser list the table's rows.
#pragma once

#include "render/strip_renderer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

class RowStream;

enum class ImageFormat { Bmp, Png, Jpeg, Svg };

struct ImageFormatInfo {
    ImageFormat format;
    const char* name;
    const char* extension;                // with its dot; the chooser's pattern and default suffix
    const char* otherExtension = nullptr; // a second one an output name may end in
    const char* filterCaption = "";       // UTF-8, the chooser's entry
    // BMP, PNG and JPEG write the result bitmap, SVG the element lines of the last render.
    void (*write)(const StripRenderer& renderer, const std::string& utf8Path) = nullptr;
    // BMP, PNG and JPEG are also written as the rows are drawn, each by a row stream of its
    // own. Null for a type written after the render.
    std::unique_ptr<RowStream> (*rowStream)() = nullptr;
};

// The writers of the table.
void writeBmpFile(const StripRenderer& renderer, const std::string& utf8Path);
void writePngFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeJpegFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeSvgFile(const StripRenderer& renderer, const std::string& utf8Path);
std::unique_ptr<RowStream> makeBmpRowStream();
std::unique_ptr<RowStream> makePngRowStream();
std::unique_ptr<RowStream> makeJpegRowStream();

// In the order of the export chooser's entries.
inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "bmp", ".bmp", nullptr, "ビットマップ (*.bmp)", writeBmpFile, makeBmpRowStream},
    {ImageFormat::Png, "png", ".png", nullptr, "PNG (*.png)", writePngFile, makePngRowStream},
    {ImageFormat::Jpeg, "jpeg", ".jpg", ".jpeg", "JPEG (*.jpg)", writeJpegFile, makeJpegRowStream},
    {ImageFormat::Svg, "svg", ".svg", nullptr, "SVG (*.svg)", writeSvgFile},
};

const ImageFormatInfo& imageFormatInfo(ImageFormat format);
// By its name or one of its extensions without the dot, case aside: "png", "PNG", "jpg", "Jpeg".
std::optional<ImageFormat> imageFormatNamed(std::string_view name);
// By the extension, case aside (".PNG" as ".png"); nothing for an extension no format has.
std::optional<ImageFormat> imageFormatOfExtension(std::string_view extension);
// The table's names, "bmp, png, jpeg, svg", and its extensions, ".bmp, .png, .jpg, .jpeg, .svg",
// as the usage messages list them.
std::string imageFormatNames();
std::string imageFormatExtensions();

} // namespace pelvoran
