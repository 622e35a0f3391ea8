#include "cli/text_strip_options.h"

#include "cli/export_options.h"
#include "cli/name_pattern.h"
#include "document/messages.h"

namespace pelvoran {

bool takeTextStripOption(const std::string& name, const std::function<std::string()>& takeValue, TextStripOptions& options)
{
    std::optional<std::string>* slot = name == "--template"       ? &options.templatePath
                                       : name == "--text"         ? &options.text
                                       : name == "--text-file"    ? &options.textFile
                                       : name == "--name-pattern" ? &options.namePattern
                                       : name == "--save-project" ? &options.saveProject
                                       : name == "--text-encoding" ? &options.textEncoding
                                                                  : nullptr;
    if (!slot)
        return false;
    *slot = takeValue();
    return true;
}

TitleTextEncoding textFileEncodingOf(const TextStripOptions& options)
{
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
    if (!t.templatePath)
        throw UsageError(t.text || t.textFile ? usage::kTextNeedsTemplate : usage::kTemplateNeedsText);
    if (t.text && t.textFile)
        throw UsageError(usage::kTextAndTextFile);
    if (!t.text && !t.textFile)
        throw UsageError(usage::kTemplateNeedsText);
    if (t.namePattern && !t.textFile)
        throw UsageError(usage::kNamePatternNeedsTextFile);
    if (t.namePattern)
        checkNamePattern(*t.namePattern);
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
    if (files.empty()) {
        if (!t.saveProject)
            throw UsageError(usage::kTextNeedsOutput);
        return;
    }
    options.output = files[0];
    if (!format)
        format = formatOfExtension(options.output);
    if (!format)
        throw UsageError(usage::unknownOutputFormat(options.output));
    options.format = *format;
}

} // namespace pelvoran
