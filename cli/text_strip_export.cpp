#include "cli/text_strip_export.h"

#include "cli/export_warnings.h"
#include "cli/name_pattern.h"
#include "cli/ordered_jobs.h"
#include "cli/progress_line.h"
#include "cli/standard_streams.h"
#include "commands/error_boundary.h"
#include "commands/export_image.h"
#include "commands/strip_from_template.h"
#include "document/error_report.h"
#include "document/exporter_messages.h"
#include "document/messages.h"
#include "document/phrase_split.h"
#include "document/system_error.h"
#include "files/line_file.h"
#include "files/output_target.h"
#include "files/project_file_save.h"

#include <algorithm>
#include <filesystem>
#include <map>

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
                writeImageFile(ws.renderer, path, options.format);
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
    const PhraseSplit split = splitPhrase(*t.text);
    std::optional<std::string> error;
    if (split.unrepresentable) {
        error = errorReportText(messages::characterNotCp932(*split.unrepresentable));
    } else {
        StripOutputs outputs;
        if (!options.output.empty())
            outputs.image = isStandardStream(options.output) ? options.output : fullPath(options.output);
        if (t.saveProject)
            outputs.project = fullPath(*t.saveProject);
        error = errorReportOf([&] { refuseOutputsOverInputs(outputs, runInputs(t)); });
        if (!error)
            error = writeStrip(strip, options, split.tileTexts, outputs);
    }
    if (error) {
        printError(*error);
        return 1;
    }
    return 0;
}

// One line of the text file that makes a strip, or the failure that keeps it from making one.
struct LineJob {
    int lineNumber = 0;
    std::vector<std::string> tileTexts;
    StripOutputs outputs;
    std::optional<std::string> failure; // set before anything runs: the line is not exported
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Every line that holds a character, in order, each with its output or why it has none.
// Empty and blank lines make no strip; numbers count every line from --first-line, 1 by default.
std::vector<LineJob> planLines(const ExportOptions& options, const std::vector<RunInput>& inputs)
{
    const TextStripOptions& t = options.textStrips;
    std::vector<std::string> lines = loadLinesFromFile(fullPath(readablePath(*t.textFile)));
    if (!lines.empty() && lines[0].starts_with(kUtf8ByteOrderMark))
        lines[0].erase(0, kUtf8ByteOrderMark.size());
    const std::string pattern = t.namePattern.value_or(kDefaultNamePattern);

    std::vector<LineJob> jobs;
    std::map<std::string, int> lineOfOutput;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineJob job;
        job.lineNumber = t.firstLine.value_or(1) + static_cast<int>(i);
        PhraseSplit split = splitPhrase(lines[i]);
        if (split.unrepresentable) {
            job.failure = errorReportText(messages::characterNotCp932(*split.unrepresentable));
        } else if (split.tileTexts.empty()) {
            continue;
        } else {
            job.tileTexts = std::move(split.tileTexts);
            const std::string name = nameOfLine(pattern, job.lineNumber, lines[i]);
            job.outputs.image = fullPath(textLineOutputPath(*options.batchDir, name, options.format));
            const auto [at, added] = lineOfOutput.emplace(job.outputs.image, job.lineNumber);
            if (!added)
                job.failure = messages::sameNameAsLine(at->second, job.outputs.image);
            else if (const auto refused = errorReportOf([&] { refuseOutputsOverInputs(job.outputs, inputs); }))
                job.failure = *refused;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// The strips are independent, each with its own workspace, so a few are made at once (each
// holds a whole strip in memory). Failures are reported in line order as soon as every line
// before them is done.
int runLines(const ExportOptions& options, const StripTemplate& strip)
{
    const TextStripOptions& t = options.textStrips;
    std::vector<LineJob> jobs;
    if (const auto report = errorReportOf([&] { jobs = planLines(options, runInputs(t)); })) {
        printError(*report);
        return 1;
    }

    ProgressLine progress(jobs.size(), options.quiet);
    return runJobsReportingInOrder(
        jobs.size(),
        [&](std::size_t i) {
            const LineJob& job = jobs[i];
            return job.failure ? job.failure : writeStrip(strip, options, job.tileTexts, job.outputs);
        },
        [&](std::size_t i, const std::string& failure) {
            printError(messages::textFileLine(*t.textFile, jobs[i].lineNumber, failure));
        },
        [&](std::size_t i) { progress.update(i + 1, jobs[i].outputs.image); });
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
