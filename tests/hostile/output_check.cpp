/*
 * Reads an exported file to its end and returns what is wrong with it as text, or an empty string
 * when nothing was found. An SVG goes through an XML reader straight from disk; a raster file is
 * loaded whole and given to its format's decoder, whose `problem` is passed on. The formats come
 * from kImageFormats, so one added there also needs its own case in the switch.
 */
#include "output_check.h"

#include "image_decoders.h"
#include "scratch_folder.h"

#include <QFile>
#include <QXmlStreamReader>

namespace pelvoran::hostile {
namespace {

// Checks that the XML is well formed and its root is svg, not what is drawn in it.
std::string svgProblem(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot be read";
    QXmlStreamReader xml(&file);
    bool root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !root) {
            root = true;
            if (xml.name() != QLatin1String("svg"))
                return "the root is not svg";
        }
    }
    // atEnd() is also true after an error, so leaving the loop does not yet mean that the document
    // was read whole.
    if (xml.hasError())
        return "XML: " + xml.errorString().toStdString();
    return root ? std::string() : std::string("no root element");
}

} // namespace

std::vector<Format> everyFormat()
{
    std::vector<Format> formats;
    for (const ImageFormatInfo& info : kImageFormats)
        formats.push_back(info.format);
    return formats;
}

// The table's extensions begin with a dot, which the + 1 skips: ".png" gives "png".
const char* extensionOf(Format format) { return imageFormatInfo(format).extension + 1; }

std::string problemWithFile(const std::string& path, Format format)
{
    if (format == Format::Svg)
        return svgProblem(path);
    const std::string bytes = test::readBytes(path);
    if (bytes.empty())
        return "empty file";
    // Read to the end without keeping the pixels: the strip may be as large as a surface may be.
    switch (format) {
    case Format::Bmp: return test::decodeBmp(bytes, test::Keep::Nothing).problem;
    case Format::Png: return test::decodePng(bytes, test::Keep::Nothing).problem;
    case Format::Jpeg: return test::decodeJpeg(bytes, test::Keep::Nothing).problem;
    case Format::Svg: break;
    }
    return {};
}

} // namespace pelvoran::hostile
