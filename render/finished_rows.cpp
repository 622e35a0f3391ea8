/*
 * Turns bands finished in any order into a count of rows complete from the top: drawing threads
 * mark their bands under the mutex, and a reader sleeps on the condition variable until that count
 * passes what it already has or the drawing fails.
 */
#include "render/finished_rows.h"

#include <algorithm>
#include <climits>

namespace pelvoran {

void FinishedRows::start(int bands, int rowsPerBand)
{
    const std::lock_guard lock(mutex_);
    done_.assign(static_cast<std::size_t>(bands), false);
    rowsPerBand_ = rowsPerBand;
    doneBands_ = 0;
    started_ = true;
    changed_.notify_all();
}

void FinishedRows::bandDone(int band)
{
    const std::lock_guard lock(mutex_);
    done_[static_cast<std::size_t>(band)] = true;
    const int before = doneBands_;
    // With bands 0 and 2 done the count stays 1; when band 1 arrives it jumps to 3.
    while (doneBands_ < static_cast<int>(done_.size()) && done_[static_cast<std::size_t>(doneBands_)])
        ++doneBands_;
    if (doneBands_ != before)
        changed_.notify_all();
}

void FinishedRows::fail()
{
    const std::lock_guard lock(mutex_);
    failed_ = true;
    changed_.notify_all();
}

int FinishedRows::rowsAfter(int have)
{
    std::unique_lock lock(mutex_);
    const auto rows = [this] {
        if (doneBands_ == static_cast<int>(done_.size()))
            return INT_MAX;
        return static_cast<int>(std::min<long long>(static_cast<long long>(doneBands_) * rowsPerBand_, INT_MAX));
    };
    changed_.wait(lock, [&] { return failed_ || (started_ && rows() > have); });
    return failed_ ? -1 : rows();
}

} // namespace pelvoran
