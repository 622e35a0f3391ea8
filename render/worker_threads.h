// Runs one task on several threads at once, for work that the task itself divides (bands
// taken from a shared counter), and returns once every thread has finished.
#pragma once

#include <functional>

namespace pelvoran {

// Calls task() on the calling thread and on up to threads - 1 new ones, and waits for all of
// them. A thread that cannot be started is left out, so the task must not depend on how many
// run it. The first exception a task throws is rethrown here after every thread has ended.
void runOnThreads(int threads, const std::function<void()>& task);

// The cores the process may run on, at least 1.
int allowedCores();

// The threads a render may use: the cores allowed, at most 8.
int availableThreads();

} // namespace pelvoran
