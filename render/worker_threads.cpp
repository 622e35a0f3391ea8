#include "render/worker_threads.h"

#include <algorithm>
#include <sched.h>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pelvoran {

void runOnThreads(int threads, const std::function<void()>& task)
{
    std::mutex mutex;
    std::exception_ptr failure;
    const auto guarded = [&] {
        try {
            task();
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(std::max(threads - 1, 0)));
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(guarded);
    } catch (const std::exception&) {
        // No memory or no thread for more helpers: the ones started and this thread do the work.
    }
    guarded();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

int allowedCores()
{
    // The cores this process may run on (taskset, cgroups' cpusets), not all the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

int availableThreads() { return std::clamp(allowedCores(), 1, 8); }

} // namespace pelvoran
