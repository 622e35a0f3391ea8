// Which rows of a result drawn band by band are complete, so that a reader on another thread
// can take them from the top while later bands are still being drawn.
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

namespace pelvoran {

class FinishedRows {
public:
    // Called by the renderer before the first band: `bands` bands of `rowsPerBand` result rows
    // (the last one may be shorter).
    void start(int bands, int rowsPerBand);
    void bandDone(int band);
    // The drawing stopped: a waiting reader wakes up and learns it.
    void fail();

    // Waits until more than `have` rows from the top are complete, or the drawing has ended;
    // returns how many are complete (every row once all bands are done), -1 when the drawing
    // failed.
    int rowsAfter(int have);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> done_;
    int rowsPerBand_ = 0;
    int doneBands_ = 0; // bands complete from the top
    bool started_ = false;
    bool failed_ = false;
};

} // namespace pelvoran
