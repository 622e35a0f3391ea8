// Independent jobs run a few at a time, their failures reported in job order: the batch of
// project files and the strip per line of a text file share it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace pelvoran {

// Runs jobs 0 .. count-1 on as many threads as the process may use, at most four (each job
// holds a whole strip in memory). `run` gives a job's failure message, or nothing; `report` gets
// each failure with its job's index, in job order, as soon as every job before it is done.
// `finished` gets each job's index in job order too, after its report. Gives 1 when any job
// failed, else 0.
int runJobsReportingInOrder(std::size_t count, const std::function<std::optional<std::string>(std::size_t)>& run,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished = {});

} // namespace pelvoran
