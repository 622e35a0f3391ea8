#include "cli/text_strip_export.h"

#include "cli/export_warnings.h"
#include "cli/name_pattern.h"
#include "cli/ordered_jobs.h"
#include "cli/progress_line.h"
#include "cli/standard_streams.h"
#include "cli/template_options.h"
#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/strip_from_template.h"
#include "document/error_report.h"
#include "document/exporter_messages.h"
#include "document/messages.h"
#include "document/phrase_split.h"
#include "document/system_error.h"
#include "files/output_target.h"
#include "files/project_file_save.h"
#include "files/title_text.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory_resource>
#include <unordered_map>

namespace pelvoran {
namespace {

// What one strip writes: the image (none when empty) and the project (none when empty).
struct StripOutputs {
    std::string image;
    std::string project;
};

// An input of the run and the option that names it.
struct RunInput {
    std::string path;
    const char* option;
};

// The inputs of the run, full paths: the template and the text file when there is one.
std::vector<RunInput> runInputs(const TextStripOptions& t)
{
    std::vector<RunInput> inputs{{fullPath(*t.templatePath), "--template"}};
    if (t.textFile)
        inputs.push_back({fullPath(*t.textFile), "--text-file"});
    return inputs;
}

// The inputs, the template and the text file, are never written over; the message says which
// option named the file.
void refuseOutputsOverInputs(const StripOutputs& outputs, const std::vector<RunInput>& inputs)
{
    for (const std::string* output : {&outputs.image, &outputs.project}) {
        for (const RunInput& input : inputs) {
            if (output->empty())
                continue;
            try {
                refuseOutputOverInput(input.path, *output);
            } catch (const SystemError&) {
                throw SystemError(messages::exporter::outputIsInput(*output, input.option));
            }
        }
    }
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
        if (!outputs.image.empty()) {
            writeImageTo(outputs.image, options.format, [&](const std::string& path) {
                writeImageFile(ws.renderer, path, options.format, options.transparent);
                return true;
            });
        }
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
        const std::string readable = readablePath(path);
        const ProjectTextEncoding encoding = projectEncodingOf(exportOf(options, readable, {}));
        strip = loadStripTemplate(fullPath(readable), encoding);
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
            outputs.image = isStandardStream(options.output) ? options.output : fullPath(options.output);
        if (t.saveProject)
            outputs.project = fullPath(*t.saveProject);
        // The project saved over the image would leave no image: the image, written first, is
        // kept. An image for standard output shares no file with the project.
        if (!outputs.image.empty() && !outputs.project.empty() && !isStandardStream(outputs.image)) {
            const std::optional<OutputIdentity> image = outputIdentityOf(outputs.image);
            if (image && image == outputIdentityOf(outputs.project)) {
                collision = messages::projectSameFileAsImage(outputs.project, outputs.image);
                outputs.project.clear();
            }
        }
        error = errorReportOf([&] { refuseOutputsOverInputs(outputs, runInputs(t)); });
        if (!error)
            error = writeStrip(strip, options, split.tileTexts, outputs);
    }
    for (const std::optional<std::string>* failure : {&error, &collision})
        if (*failure)
            printError(**failure);
    return error || collision ? 1 : 0;
}

// The number of lines of `text` that make a job, a strip or a failure: every line that is not
// empty or blank.
std::size_t stripLineCount(std::string_view text)
{
    LineCursor lines(text);
    std::string_view line;
    std::int64_t number = 0;
    std::size_t count = 0;
    while (lines.next(line, number))
        count += isBlankPhrase(line) ? 0 : 1;
    return count;
}

// The jobs of a text file's lines, made one at a time as the workers ask: a line is planned
// when its turn comes, and nothing of it stays once its strip is written but the file it went
// to, so that no two lines write one file.
class LinePlanner {
public:
    LinePlanner(const ExportOptions& options, const StripTemplate& strip, std::string text)
        : options_(options), strip_(strip), text_(std::move(text)), lines_(text_),
          pattern_(options.textStrips.namePattern.value_or(kDefaultNamePattern)),
          firstLine_(options.textStrips.firstLine.value_or(1)), inputs_(runInputs(options.textStrips))
    {
    }

    // A line's job and the image it writes, which the progress line names once it is done.
    struct PlannedLine {
        OrderedJob job;
        std::string image;
    };

    // The next line that makes a strip or fails, nothing after the last. Empty and blank lines
    // make no strip; numbers count every line from --first-line, 1 by default.
    std::optional<PlannedLine> next()
    {
        std::string_view line;
        std::int64_t count = 0;
        while (lines_.next(line, count)) {
            const std::int64_t number = firstLine_ - 1 + count;
            if (line.find('\0') != std::string_view::npos)
                return failing(number, errorReportText(messages::kNulInLine));
            if (isBlankPhrase(line))
                continue;
            PhraseSplit split = splitPhrase(line);
            if (split.unrepresentable)
                return failing(number, errorReportText(messages::characterNotCp932(*split.unrepresentable)));
            const std::string name = nameOfLine(pattern_, static_cast<int>(number), line);
            StripOutputs outputs;
            outputs.image = imagePathOf(name);
            if (const std::optional<OutputIdentity> identity = outputIdentityOf(outputs.image)) {
                const auto [first, added] = firstOfFile_.emplace(*identity, FirstOutput{number, name});
                if (!added) {
                    const std::string firstImage = imagePathOf(first->second.name);
                    return failing(number, firstImage == outputs.image
                                               ? messages::sameNameAsLine(first->second.line, outputs.image)
                                               : messages::sameFileAsLine(outputs.image, first->second.line, firstImage),
                                   outputs.image);
                }
            }
            if (const auto refused = errorReportOf([&] { refuseOutputsOverInputs(outputs, inputs_); }))
                return failing(number, *refused, outputs.image);
            std::string image = outputs.image;
            OrderedJob job = [this, number, tileTexts = std::move(split.tileTexts), outputs = std::move(outputs)]()
                -> std::optional<std::string> {
                if (const auto failure = writeStrip(strip_, options_, tileTexts, outputs))
                    return lineReport(number, *failure);
                return std::nullopt;
            };
            return PlannedLine{std::move(job), std::move(image)};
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
    PlannedLine failing(std::int64_t number, const std::string& failure, std::string image = {}) const
    {
        return {[report = lineReport(number, failure)] { return std::optional<std::string>(report); }, std::move(image)};
    }

    const ExportOptions& options_;
    const StripTemplate& strip_;
    const std::string text_;
    LineCursor lines_;
    const std::string pattern_;
    const std::int64_t firstLine_;
    const std::vector<RunInput> inputs_;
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
    if (const auto report = errorReportOf([&] {
            text = titleTextOfFile(fullPath(readablePath(*t.textFile)), textFileEncodingOf(t));
        })) {
        printError(*report);
        return 1;
    }
    ProgressLine progress(stripLineCount(text), options.quiet);
    LinePlanner planner(options, strip, std::move(text));
    // The images of the jobs made and not yet finished, in job order, for the progress line.
    std::deque<std::string> imagesInFlight;
    std::optional<std::string> broken;
    const int status = runJobsReportingInOrder(
        [&]() -> std::optional<OrderedJob> {
            if (broken)
                return std::nullopt;
            std::optional<LinePlanner::PlannedLine> planned;
            // Out of memory while planning ends the run after the lines before.
            broken = errorReportOf([&] { planned = planner.next(); });
            if (broken || !planned)
                return std::nullopt;
            imagesInFlight.push_back(std::move(planned->image));
            return std::move(planned->job);
        },
        [&](std::size_t, const std::string& failure) { printError(failure); },
        [&](std::size_t i) {
            progress.update(i + 1, imagesInFlight.front());
            imagesInFlight.pop_front();
        });
    if (broken)
        printError(*broken);
    return broken ? 1 : status;
}

} // namespace

std::string textLineOutputPath(const std::string& outDir, const std::string& name, ImageFormat format)
{
    return (std::filesystem::path(outDir) / (name + "." + formatName(format))).string();
}

int runTextStrips(const ExportOptions& given)
{
    // --template names a file, or else a template by its name.
    ExportOptions options = given;
    if (const auto report = errorReportOf([&] { options.textStrips.templatePath = templateFileOf(*given.textStrips.templatePath); })) {
        printError(*report);
        return 1;
    }
    int status = 0;
    const std::optional<StripTemplate> strip = templateOf(options, status);
    if (!strip)
        return status;
    return options.textStrips.textFile ? runLines(options, *strip) : runSingle(options, *strip);
}

} // namespace pelvoran
