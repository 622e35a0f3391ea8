#include "cli/ordered_jobs.h"

#include "render/worker_threads.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace pelvoran {

int runJobsReportingInOrder(std::size_t count, const std::function<std::optional<std::string>(std::size_t)>& run,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished)
{
    constexpr std::size_t kMostWorkers = 4;
    const std::size_t workers =
        std::max<std::size_t>(1, std::min({static_cast<std::size_t>(allowedCores()), kMostWorkers, count}));
    std::mutex mutex;
    std::size_t nextJob = 0;
    std::size_t nextReport = 0;
    // Outer optional: the job is done; inner: its failure.
    std::vector<std::optional<std::optional<std::string>>> outcomes(count);
    int status = 0;
    runOnThreads(static_cast<int>(workers), [&] {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard lock(mutex);
                if (nextJob == count)
                    return;
                i = nextJob++;
            }
            std::optional<std::string> failure = run(i);
            const std::lock_guard lock(mutex);
            outcomes[i] = std::move(failure);
            for (; nextReport < count && outcomes[nextReport]; ++nextReport) {
                if (const std::optional<std::string>& f = *outcomes[nextReport]) {
                    report(nextReport, *f);
                    status = 1;
                }
                if (finished)
                    finished(nextReport);
            }
        }
    });
    return status;
}

} // namespace pelvoran
