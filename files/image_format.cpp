/*
 * Connects the rows of kImageFormats to the encoders and looks rows up by format, name or
 * extension. The whole-image writers take a finished StripRenderer and pass its bitmap, or its SVG
 * lines and size, to the matching export function. The row writers pull pixels through an
 * ImageView into an OutputFile that the caller owns and, since they don't commit it, must finish.
 */
#include "files/image_format.h"

#include "files/bmp_writer.h"
#include "files/image_view.h"
#include "files/jpeg_writer.h"
#include "files/output_file.h"
#include "files/png_encoder.h"
#include "files/svg_file.h"

#include <stdexcept>
#include <vector>

namespace pelvoran {
namespace {

// ASCII letters only: the names and extensions are ASCII, and no locale may change them.
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

void writeBmpFile(const StripRenderer& r, const std::string& path) { exportBmp(r.resultBitmap(), path); }
void writePngFile(const StripRenderer& r, const std::string& path) { exportPng(r.resultBitmap(), path); }
void writeJpegFile(const StripRenderer& r, const std::string& path) { exportJpeg(r.resultBitmap(), path); }
void writeSvgFile(const StripRenderer& r, const std::string& path)
{
    exportSvg(r.svgLines(), r.imageWidth(), r.imageHeight(), path);
}

void writePngRows(const ImageView& view, OutputFile& file, const bool&) { writeTruecolorPng(view, file); }

void writeJpegRows(const ImageView& view, OutputFile& file, const bool& drawingFailed)
{
    // The whole image is encoded before any byte is written: a failed drawing writes none.
    const std::vector<std::uint8_t> bytes = encodeJpeg(view);
    // The flag is a reference read after encodeJpeg has asked for the rows, so a failure set
    // during encoding is still seen; a copy taken at the call would miss it.
    if (!drawingFailed)
        file.write(bytes.data(), bytes.size());
}

const ImageFormatInfo& imageFormatInfo(ImageFormat format)
{
    for (const ImageFormatInfo& info : kImageFormats)
        if (info.format == format)
            return info;
    // Reached only by a value without a table row, such as an enumerator added without one.
    throw std::invalid_argument("no such image format");
}

std::optional<ImageFormat> imageFormatNamed(std::string_view name)
{
    const std::string lower = lowerCase(name);
    for (const ImageFormatInfo& info : kImageFormats) {
        // Adding 1 skips the dot: "JPG" becomes "jpg", differs from the name "jpeg" and matches
        // ".jpg" from its second character. The null test must precede that step on
        // otherExtension.
        if (lower == info.name || lower == info.extension + 1 || (info.otherExtension && lower == info.otherExtension + 1))
            return info.format;
    }
    return std::nullopt;
}

std::optional<ImageFormat> imageFormatOfExtension(std::string_view extension)
{
    const std::string lower = lowerCase(extension);
    // The dot counts here: ".JPEG" matches through otherExtension, while "png" or an empty
    // extension matches no row.
    for (const ImageFormatInfo& info : kImageFormats)
        if (lower == info.extension || (info.otherExtension && lower == info.otherExtension))
            return info.format;
    return std::nullopt;
}

std::string imageFormatNames()
{
    std::string names;
    for (const ImageFormatInfo& info : kImageFormats)
        names += (names.empty() ? "" : ", ") + std::string(info.name);
    return names;
}

std::string imageFormatExtensions()
{
    std::string extensions;
    for (const ImageFormatInfo& info : kImageFormats) {
        extensions += (extensions.empty() ? "" : ", ") + std::string(info.extension);
        if (info.otherExtension)
            extensions += ", " + std::string(info.otherExtension);
    }
    return extensions;
}

} // namespace pelvoran
