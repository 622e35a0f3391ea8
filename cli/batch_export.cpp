#include "cli/batch_export.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace pelvoran {
namespace {

const char* formatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp: return "bmp";
    case ImageFormat::Png: return "png";
    case ImageFormat::Jpeg: return "jpeg";
    case ImageFormat::Svg: return "svg";
    }
    return "";
}

} // namespace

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
        DocumentExport job;
        job.input = input;
        job.output = batchOutputPath(*options.batchDir, input, options.format);
        job.format = options.format;
        job.antialias = options.antialias;
        job.font = options.font;
        const auto [at, added] = inputOfOutput.emplace(std::filesystem::path(job.output).lexically_normal().string(), input);
        if (!added)
            throw UsageError("'" + at->second + "' and '" + input + "' would both be written to '" + job.output + "'");
        jobs.push_back(std::move(job));
    }
    return jobs;
}

int runBatch(const std::vector<DocumentExport>& jobs)
{
    int status = 0;
    for (const DocumentExport& job : jobs) {
        if (const auto error = exportDocument(job)) {
            std::fprintf(stderr, "%s: %s\n", job.input.c_str(), error->c_str());
            status = 1;
        }
    }
    return status;
}

} // namespace pelvoran
