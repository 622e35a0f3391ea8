// The command line of pelvoran-export.
#pragma once

#include "cli/export_document.h"
#include "cli/text_strip_options.h"
#include "commands/workspace.h"
#include "files/image_format.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelvoran {

struct ExportOptions {
    bool help = false;
    bool version = false;
    bool quiet = false; // --quiet: no progress line
    ImageFormat format = ImageFormat::Bmp;
    AntialiasMode antialias = AntialiasMode::None;
    TileFont font = TileFont::startUp();
    bool fontGiven = false; // --font named the family, so a missing one is warned of
    bool utf8 = false;  // --utf8: the project files are read as UTF-8
    bool listTemplates = false; // --list-templates: print the templates' names, nothing else
    bool transparent = false;   // --transparent: PNG with alpha where no tile is drawn
    std::string input;  // UTF-8 path of the project file, "-" for standard input
    std::string output; // UTF-8 path of the image file, "-" for standard output
    // The batch form: every input goes to batchDir under its own base name.
    std::optional<std::string> batchDir;
    std::vector<std::string> batchInputs;
    // The strips built from a template and a text, when --template or its company is given.
    TextStripOptions textStrips;
};

// A command line that cannot be run; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name, with GNU's conventions (getopt_long): options among
// the file names, unambiguous abbreviations, "--name=value", "--" before file names only.
// Throws UsageError.
ExportOptions parseExportOptions(const std::vector<std::string>& args);

// The export of `input` to `output` with the options' format, anti-aliasing and font.
DocumentExport exportOf(const ExportOptions& options, std::string input, std::string output);

// The format that an output name's extension selects: .bmp, .png, .jpg, .jpeg or .svg.
std::optional<ImageFormat> formatOfExtension(const std::string& path);

// The format of an output: --format's, else the extension's. Throws UsageError for "-" without
// --format and for an extension no format has.
ImageFormat outputFormat(std::optional<ImageFormat> format, const std::string& output);

// The format's --format name: "bmp", "png", "jpeg" or "svg".
const char* formatName(ImageFormat format);

// The whole --help text.
std::string usageText();

// "pelvoran-export" and the project's version, one line.
std::string versionText();

} // namespace pelvoran
