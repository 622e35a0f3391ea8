/*
 * Worker threads share one mutex: each asks for a job under the lock, runs it unlocked, then
 * stores the outcome under the lock again. Whichever thread completes the next index in line
 * delivers that outcome and those waiting behind it, so the callbacks run one at a time but on any
 * worker. The counted form wraps the generator form.
 */
#include "cli/ordered_jobs.h"

#include "render/worker_threads.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace pelvoran {
namespace {

constexpr std::size_t kMostWorkers = 4;
// How far the jobs made may run ahead of the failures reported: a slow job holds back only
// this many outcomes.
constexpr std::size_t kMostAhead = 256;

} // namespace

int runJobsReportingInOrder(const std::function<std::optional<OrderedJob>()>& next,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished)
{
    const std::size_t workers = std::max<std::size_t>(1, std::min(static_cast<std::size_t>(allowedCores()), kMostWorkers));
    std::mutex mutex;
    std::condition_variable room;
    std::size_t made = 0;
    std::size_t reported = 0;
    bool exhausted = false;
    // The outcomes of jobs done whose turn to be reported has not come.
    std::map<std::size_t, std::optional<std::string>> outcomes;
    int status = 0;
    runOnThreads(static_cast<int>(workers), [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            // With job 0 still running and 256 jobs made, 256 - 0 < 256 is false and the threads
            // wait until job 0 is reported.
            room.wait(lock, [&] { return exhausted || made - reported < kMostAhead; });
            if (exhausted)
                return;
            std::optional<OrderedJob> job = next();
            if (!job) {
                exhausted = true;
                room.notify_all();
                return;
            }
            const std::size_t i = made++;
            lock.unlock();
            std::optional<std::string> failure = (*job)();
            lock.lock();
            outcomes.emplace(i, std::move(failure));
            // When jobs 1 and 2 end before job 0, their entries wait in the map, and job 0's end
            // delivers all three in one pass. Successes are stored too, since a missing index
            // would hold back every later one.
            for (auto first = outcomes.begin(); first != outcomes.end() && first->first == reported; first = outcomes.erase(first)) {
                if (first->second) {
                    report(reported, *first->second);
                    status = 1;
                }
                if (finished)
                    finished(reported);
                ++reported;
            }
            room.notify_all();
        }
    });
    return status;
}

int runJobsReportingInOrder(std::size_t count, const std::function<std::optional<std::string>(std::size_t)>& run,
                            const std::function<void(std::size_t, const std::string&)>& report,
                            const std::function<void(std::size_t)>& finished)
{
    // The counter needs no lock of its own, because the generator is called with the mutex held.
    // Each job keeps its own copy of the index, as i may move on before it runs.
    std::size_t i = 0;
    return runJobsReportingInOrder(
        [&]() -> std::optional<OrderedJob> {
            if (i == count)
                return std::nullopt;
            return [&run, job = i++] { return run(job); };
        },
        report, finished);
}

} // namespace pelvoran
