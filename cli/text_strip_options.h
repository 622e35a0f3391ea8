// The options of pelvoran-export's strips built from a template and a text: one strip from
// --text, or one strip per line of --text-file into the --batch folder.
#pragma once

#include "files/image_format.h"
#include "files/title_text.h"

#include <optional>
#include <string>
#include <vector>

namespace pelvoran {

struct ExportOptions;

struct TextStripOptions {
    std::optional<std::string> templatePath; // UTF-8 path of the project file whose look is taken
    std::optional<std::string> text;         // the phrase, UTF-8
    std::optional<std::string> textFile;     // UTF-8 lines, one strip each
    std::optional<std::string> namePattern;
    std::optional<std::string> saveProject;  // where the built strip is also saved as a project
    std::optional<int> firstLine;            // the number of the text file's first line, 1 when not given
    std::optional<std::string> textEncoding; // the name --text-encoding gave

    bool given() const
    {
        return templatePath || text || textFile || namePattern || saveProject || firstLine || textEncoding;
    }
};

// The encoding of --text-file: --text-encoding's, UTF-8 when it is not given. Throws UsageError
// for another name, and when it is given without --text-file.
TitleTextEncoding textFileEncodingOf(const TextStripOptions& options);

// Checks how the options go together and takes the file arguments: none with --text-file, the
// output image (optional with --save-project) with --text. The format is --format's, else the
// output's extension's, else PNG for the batch. Throws UsageError.
void finishTextStripOptions(ExportOptions& options, std::optional<ImageFormat> format, const std::vector<std::string>& files);

} // namespace pelvoran
