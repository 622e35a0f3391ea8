/*
 * Settles how the template and text options combine, throwing UsageError at the first rule broken.
 * The checks run from the missing template, through text against text file, to the options that
 * need a text file; only then does the path split into batch and single output. The output and
 * format are written last, once the combination has passed.
 */
#include "cli/text_strip_options.h"

#include "cli/export_options.h"
#include "cli/name_pattern.h"
#include "document/exporter_messages.h"
#include "document/messages.h"

namespace pelvoran {

TitleTextEncoding textFileEncodingOf(const TextStripOptions& options)
{
    // Tested first, so a --text run that names no encoding gets past the text file check below.
    if (!options.textEncoding)
        return TitleTextEncoding::Utf8;
    if (!options.textFile)
        throw UsageError(messages::usage::kTextEncodingNeedsTextFile);
    const std::optional<TitleTextEncoding> encoding = titleTextEncodingNamed(*options.textEncoding);
    if (!encoding)
        throw UsageError(messages::usage::unknownTextEncoding(*options.textEncoding));
    return *encoding;
}

void finishTextStripOptions(ExportOptions& options, std::optional<ImageFormat> format, const std::vector<std::string>& files)
{
    namespace usage = messages::usage;
    const TextStripOptions& t = options.textStrips;
    if (!t.templatePath) {
        // The order picks one message when several options lack a template: --name-pattern with
        // --first-line reports the pattern. The last branch takes --text-encoding as given, so
        // call this only when given() is true.
        throw UsageError(t.text || t.textFile ? usage::kTextNeedsTemplate
                         : t.namePattern      ? usage::kNamePatternNeedsTemplate
                         : t.saveProject      ? usage::kSaveProjectNeedsTemplate
                         : t.firstLine        ? usage::kFirstLineNeedsTextFile
                                              : usage::kTextEncodingNeedsTextFile);
    }
    if (t.text && t.textFile)
        throw UsageError(usage::kTextAndTextFile);
    if (!t.text && !t.textFile)
        throw UsageError(usage::kTemplateNeedsText);
    if (t.namePattern && !t.textFile)
        throw UsageError(usage::kNamePatternNeedsTextFile);
    if (t.firstLine && !t.textFile)
        throw UsageError(usage::kFirstLineNeedsTextFile);
    if (t.namePattern)
        checkNamePattern(*t.namePattern);
    // Called for its throws alone; the value is worked out again when the text file is read.
    textFileEncodingOf(t);

    if (t.textFile) {
        if (!options.batchDir)
            throw UsageError(usage::kTextFileNeedsBatch);
        if (t.saveProject)
            throw UsageError(usage::kSaveProjectNotInBatch);
        if (!files.empty())
            throw UsageError(usage::kBatchOfTextTakesNoInput);
        options.format = format.value_or(ImageFormat::Png);
        return;
    }
    if (options.batchDir)
        throw UsageError(usage::kBatchWithText);
    if (files.size() > 1)
        throw UsageError(usage::kTooManyArguments);
    // With only a project to save, output and format stay as they came in, and an empty output
    // means no image is written.
    if (files.empty()) {
        if (!t.saveProject)
            throw UsageError(usage::kTextNeedsOutput);
        return;
    }
    options.output = files[0];
    options.format = outputFormat(format, options.output);
}

} // namespace pelvoran
