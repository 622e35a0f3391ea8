#include "cli/text_strip_export.h"

#include "cli/export_warnings.h"
#include "cli/name_pattern.h"
#include "cli/ordered_jobs.h"
#include "cli/terminal_text.h"
#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/strip_from_template.h"
#include "document/error_report.h"
#include "document/messages.h"
#include "document/phrase_split.h"
#include "files/output_target.h"
#include "files/project_file_save.h"
#include "files/title_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory_resource>
#include <unordered_map>

namespace pelvoran {
namespace {

void printError(const std::string& utf8Text) { std::fprintf(stderr, "%s\n", terminalText(utf8Text).c_str()); }

// What one strip writes: the image (none when empty) and the project (none when empty).
struct StripOutputs {
    std::string image;
    std::string project;
};

// The inputs, the template and the text file, are never written over: the cannot-create error,
// as for the other forms.
void refuseOutputsOverInputs(const StripOutputs& outputs, const std::vector<std::string>& inputs)
{
    for (const std::string* output : {&outputs.image, &outputs.project})
        for (const std::string& input : inputs)
            if (!output->empty())
                refuseOutputOverInput(input, *output);
}

// Builds, renders and writes one strip; the error report's text when that fails.
std::optional<std::string> writeStrip(const StripTemplate& strip, const ExportOptions& options,
                                      const std::vector<std::string>& tileTexts, const StripOutputs& outputs)
{
    return errorReportOf([&] {
        Workspace ws;
        ws.tileFont = options.font;
        ws.antialias = options.antialias;
        buildStripFromTemplate(ws, strip, tileTexts);
        NoPreview preview;
        ws.render(preview);
        if (!outputs.image.empty())
            writeImageFile(ws.renderer, outputs.image, options.format);
        if (!outputs.project.empty())
            saveProject(ws.document, ws.settings, outputs.project);
    });
}

// The template, or the exit status when it cannot be used (the error is printed). It is read
// as --utf8 says, with the warning of a project file that looks UTF-8 read as CP932.
std::optional<StripTemplate> templateOf(const ExportOptions& options, int& status)
{
    const std::string& path = *options.textStrips.templatePath;
    std::optional<StripTemplate> strip;
    bool invalid = false;
    const std::optional<std::string> report = errorReportOf([&] {
        const ProjectTextEncoding encoding = projectEncodingOf(exportOf(options, path, {}));
        strip = loadStripTemplate(fullPath(path), encoding);
        invalid = !strip;
    });
    if (report || invalid) {
        printError(report ? *report : path + ": " + messages::kInvalidProjectFile);
        status = 1;
        return std::nullopt;
    }
    return strip;
}

int runSingle(const ExportOptions& options, const StripTemplate& strip)
{
    const TextStripOptions& t = options.textStrips;
    std::optional<std::string> error;
    std::optional<std::string> collision;
    if (!isUtf8Text(*t.text)) {
        error = errorReportText(messages::kTextNotUtf8);
    } else if (const PhraseSplit split = splitPhrase(*t.text); split.unrepresentable) {
        error = errorReportText(messages::characterNotCp932(*split.unrepresentable));
    } else {
        StripOutputs outputs;
        if (!options.output.empty())
            outputs.image = fullPath(options.output);
        if (t.saveProject)
            outputs.project = fullPath(*t.saveProject);
        // The project saved over the image would leave no image: the image, written first, is kept.
        if (!outputs.image.empty() && !outputs.project.empty()) {
            const std::optional<OutputIdentity> image = outputIdentityOf(outputs.image);
            if (image && image == outputIdentityOf(outputs.project)) {
                collision = messages::projectSameFileAsImage(outputs.project, outputs.image);
                outputs.project.clear();
            }
        }
        error = errorReportOf([&] { refuseOutputsOverInputs(outputs, {fullPath(*t.templatePath)}); });
        if (!error)
            error = writeStrip(strip, options, split.tileTexts, outputs);
    }
    for (const std::optional<std::string>* failure : {&error, &collision})
        if (*failure)
            printError(**failure);
    return error || collision ? 1 : 0;
}

// The jobs of a text file's lines, made one at a time as the workers ask: a line is planned
// when its turn comes, and nothing of it stays once its strip is written but the file it went
// to, so that no two lines write one file.
class LinePlanner {
public:
    LinePlanner(const ExportOptions& options, const StripTemplate& strip, std::string text)
        : options_(options), strip_(strip), text_(std::move(text)), lines_(text_),
          pattern_(options.textStrips.namePattern.value_or(kDefaultNamePattern)),
          inputs_{fullPath(*options.textStrips.templatePath), fullPath(*options.textStrips.textFile)}
    {
    }

    // The next line that makes a strip or fails, nothing after the last. Empty and blank lines
    // make no strip; numbers count every line from 1.
    std::optional<OrderedJob> next()
    {
        std::string_view line;
        std::int64_t number = 0;
        while (lines_.next(line, number)) {
            if (line.find('\0') != std::string_view::npos)
                return failing(number, errorReportText(messages::kNulInLine));
            PhraseSplit split = splitPhrase(line);
            if (split.unrepresentable)
                return failing(number, errorReportText(messages::characterNotCp932(*split.unrepresentable)));
            if (split.tileTexts.empty())
                continue;
            const std::string name = nameOfLine(pattern_, static_cast<int>(number), line);
            StripOutputs outputs;
            outputs.image = imagePathOf(name);
            if (const std::optional<OutputIdentity> identity = outputIdentityOf(outputs.image)) {
                const auto [first, added] = firstOfFile_.emplace(*identity, FirstOutput{number, name});
                if (!added) {
                    const std::string firstImage = imagePathOf(first->second.name);
                    return failing(number, firstImage == outputs.image
                                               ? messages::sameNameAsLine(first->second.line, outputs.image)
                                               : messages::sameFileAsLine(outputs.image, first->second.line, firstImage));
                }
            }
            if (const auto refused = errorReportOf([&] { refuseOutputsOverInputs(outputs, inputs_); }))
                return failing(number, *refused);
            return OrderedJob([this, number, tileTexts = std::move(split.tileTexts), outputs = std::move(outputs)]()
                                  -> std::optional<std::string> {
                if (const auto failure = writeStrip(strip_, options_, tileTexts, outputs))
                    return lineReport(number, *failure);
                return std::nullopt;
            });
        }
        return std::nullopt;
    }

private:
    struct FirstOutput {
        std::int64_t line = 0;
        std::string name; // from the pattern, without the folder and the extension
    };

    std::string imagePathOf(const std::string& name) const
    {
        return fullPath(textLineOutputPath(*options_.batchDir, name, options_.format));
    }
    std::string lineReport(std::int64_t number, const std::string& failure) const
    {
        return messages::textFileLine(*options_.textStrips.textFile, number, failure);
    }
    OrderedJob failing(std::int64_t number, const std::string& failure) const
    {
        return [report = lineReport(number, failure)] { return std::optional<std::string>(report); };
    }

    const ExportOptions& options_;
    const StripTemplate& strip_;
    const std::string text_;
    LineCursor lines_;
    const std::string pattern_;
    const std::vector<std::string> inputs_;
    // Its nodes packed together, apart from each strip's short-lived memory: a node left
    // between them would keep the heap from reusing their pages, several kilobytes a strip.
    std::pmr::monotonic_buffer_resource firstOfFileMemory_;
    std::pmr::unordered_map<OutputIdentity, FirstOutput, OutputIdentityHash> firstOfFile_{&firstOfFileMemory_};
};

// The strips are independent, each with its own workspace, so a few are made at once (each
// holds a whole strip in memory). Failures are reported in line order as soon as every line
// before them is done. A text that is not in its encoding is refused whole, before any strip.
int runLines(const ExportOptions& options, const StripTemplate& strip)
{
    const TextStripOptions& t = options.textStrips;
    std::string text;
    if (const auto report = errorReportOf([&] { text = titleTextOfFile(fullPath(*t.textFile), textFileEncodingOf(t)); })) {
        printError(*report);
        return 1;
    }
    LinePlanner planner(options, strip, std::move(text));
    std::optional<std::string> broken;
    const int status = runJobsReportingInOrder(
        [&]() -> std::optional<OrderedJob> {
            if (broken)
                return std::nullopt;
            std::optional<OrderedJob> job;
            // Out of memory while planning ends the run after the lines before.
            broken = errorReportOf([&] { job = planner.next(); });
            return broken ? std::nullopt : std::move(job);
        },
        [&](std::size_t, const std::string& failure) { printError(failure); });
    if (broken)
        printError(*broken);
    return broken ? 1 : status;
}

} // namespace

std::string textLineOutputPath(const std::string& outDir, const std::string& name, ImageFormat format)
{
    return (std::filesystem::path(outDir) / (name + "." + formatName(format))).string();
}

int runTextStrips(const ExportOptions& options)
{
    int status = 0;
    const std::optional<StripTemplate> strip = templateOf(options, status);
    if (!strip)
        return status;
    return options.textStrips.textFile ? runLines(options, *strip) : runSingle(options, *strip);
}

} // namespace pelvoran
