// Independent jobs run a few at a time, their failures reported in job order: the batch of
// project files and the strip per line of a text file share it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace pelvoran {

// A job: runs, and gives its failure message or nothing.
using OrderedJob = std::function<std::optional<std::string>()>;

// Runs the jobs that `next` gives, in turn, until it gives none, on as many threads as the
// process may use, at most four (each job holds a whole strip in memory). `next` is called on
// one thread at a time and only a little ahead of the jobs still running, so that jobs are
// made as they are needed, never all at once. `report` gets each failure with its job's index
// from 0, in job order, as soon as every job before it is done. `finished` gets each job's
// index in job order too, after its report. Gives 1 when any job failed, else 0.
int runJobsReportingInOrder(const std::function<std::optional<OrderedJob>()>& next,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished = {});

// The same for jobs 0 .. count-1, `run` running one.
int runJobsReportingInOrder(std::size_t count, const std::function<std::optional<std::string>(std::size_t)>& run,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished = {});

} // namespace pelvoran
