#include "cli/batch_export.h"

#include "cli/export_warnings.h"
#include "cli/ordered_jobs.h"
#include "cli/progress_line.h"
#include "document/messages.h"
#include "files/output_target.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

namespace pelvoran {

std::string batchOutputPath(const std::string& outDir, const std::string& input, ImageFormat format)
{
    std::filesystem::path name = std::filesystem::path(input).stem();
    name += ".";
    name += formatName(format);
    return (std::filesystem::path(outDir) / name).string();
}

std::vector<DocumentExport> planBatch(const ExportOptions& options)
{
    std::vector<DocumentExport> jobs;
    // An output is known by the file it leads to, links followed; one that is refused anyway
    // (its write reports why) by its name.
    std::unordered_map<OutputIdentity, std::string, OutputIdentityHash> inputOfFile;
    std::map<std::string, std::string> inputOfName;
    for (const std::string& input : options.batchInputs) {
        DocumentExport job = exportOf(options, input, batchOutputPath(*options.batchDir, input, options.format));
        const std::optional<OutputIdentity> identity = outputIdentityOf(job.output);
        const std::string* earlier = nullptr;
        if (identity) {
            const auto [at, added] = inputOfFile.emplace(*identity, input);
            earlier = added ? nullptr : &at->second;
        } else {
            const auto [at, added] = inputOfName.emplace(std::filesystem::path(job.output).lexically_normal().string(), input);
            earlier = added ? nullptr : &at->second;
        }
        if (earlier)
            throw UsageError(messages::usage::sameBatchOutput(*earlier, input, job.output));
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// The documents are independent, each with its own workspace, so several are exported at once;
// the core's drawing and its text engine may be used from any thread. Failures are reported
// in input order as soon as every input before them is done. A few workers are enough: each
// holds a whole strip in memory.
int runBatch(const std::vector<DocumentExport>& jobs, bool quiet)
{
    ProgressLine progress(jobs.size(), quiet);
    return runJobsReportingInOrder(
        jobs.size(), [&](std::size_t i) { return exportDocument(jobs[i]); },
        [&](std::size_t i, const std::string& failure) { printError(jobs[i].input + ": " + failure); },
        [&](std::size_t i) { progress.update(i + 1, jobs[i].output); });
}

} // namespace pelvoran
