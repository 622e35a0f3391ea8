#include "cli/batch_export.h"

#include "cli/terminal_text.h"
#include "document/messages.h"
#include "render/worker_threads.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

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
    std::map<std::string, std::string> inputOfOutput;
    for (const std::string& input : options.batchInputs) {
        DocumentExport job = exportOf(options, input, batchOutputPath(*options.batchDir, input, options.format));
        const auto [at, added] = inputOfOutput.emplace(std::filesystem::path(job.output).lexically_normal().string(), input);
        if (!added)
            throw UsageError(messages::usage::sameBatchOutput(at->second, input, job.output));
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// The documents are independent, each with its own workspace, so several are exported at once;
// the core's drawing and its text engine may be used from any thread. Failures are reported
// in input order as soon as every input before them is done. A few workers are enough: each
// holds a whole strip in memory.
int runBatch(const std::vector<DocumentExport>& jobs)
{
    constexpr unsigned kMostWorkers = 4;
    const unsigned workers = std::max(1u, std::min({static_cast<unsigned>(allowedCores()), kMostWorkers,
                                                   static_cast<unsigned>(jobs.size())}));
    std::mutex mutex;
    std::size_t nextJob = 0;
    std::size_t nextReport = 0;
    std::vector<std::optional<std::optional<std::string>>> outcomes(jobs.size());
    int status = 0;

    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard lock(mutex);
                if (nextJob == jobs.size())
                    return;
                i = nextJob++;
            }
            std::optional<std::string> error = exportDocument(jobs[i]);
            const std::lock_guard lock(mutex);
            outcomes[i] = std::move(error);
            for (; nextReport < jobs.size() && outcomes[nextReport]; ++nextReport) {
                if (const std::optional<std::string>& failure = *outcomes[nextReport]) {
                    std::fprintf(stderr, "%s: %s\n", terminalText(jobs[nextReport].input).c_str(), terminalText(*failure).c_str());
                    status = 1;
                }
            }
        }
    };
    runOnThreads(static_cast<int>(workers), work);
    return status;
}

} // namespace pelvoran
