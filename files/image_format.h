// The image file types of the export, each once: its --format name (also the extension the
// exporter's batches write), the extensions an output name selects it by, the export chooser's
// filter entry, its writer, and for a type that can be written while the strip is drawn, its
// row writer. Adding a type is its writer, one row of kImageFormats and the build: the
// exporter's usage messages and the export chooser list the table's rows.
#pragma once

#include "render/strip_renderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelvoran {

class OutputFile;
struct ImageView;

enum class ImageFormat { Bmp, Png, Jpeg, Svg };

struct ImageFormatInfo {
    ImageFormat format;
    const char* name;
    const char* extension;                // with its dot; the chooser's pattern and default suffix
    const char* otherExtension = nullptr; // a second one an output name may end in
    const char* filterCaption = "";       // UTF-8, the chooser's entry
    // BMP, PNG and JPEG write the result bitmap, SVG the element lines of the last render.
    void (*write)(const StripRenderer& renderer, const std::string& utf8Path) = nullptr;
    // PNG and JPEG are also written as the rows are drawn: `view`'s rows into `file`, nothing
    // more once `drawingFailed` is set. Null for a type written after the render.
    void (*writeRows)(const ImageView& view, OutputFile& file, const bool& drawingFailed) = nullptr;
};

// The writers of the table.
void writeBmpFile(const StripRenderer& renderer, const std::string& utf8Path);
void writePngFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeJpegFile(const StripRenderer& renderer, const std::string& utf8Path);
void writeSvgFile(const StripRenderer& renderer, const std::string& utf8Path);
void writePngRows(const ImageView& view, OutputFile& file, const bool& drawingFailed);
void writeJpegRows(const ImageView& view, OutputFile& file, const bool& drawingFailed);

// In the order of the export chooser's entries.
inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "bmp", ".bmp", nullptr, "ビットマップ (*.bmp)", writeBmpFile},
    {ImageFormat::Png, "png", ".png", nullptr, "PNG (*.png)", writePngFile, writePngRows},
    {ImageFormat::Jpeg, "jpeg", ".jpg", ".jpeg", "JPEG (*.jpg)", writeJpegFile, writeJpegRows},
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
