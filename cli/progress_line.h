// The one line a long batch keeps up to date on a terminal, "123 / 2000 (6%) ep0123.png": only
// when standard error is a terminal, only once the batch has run for a second, never with
// --quiet. Warnings and errors clear it first and it comes back with the next strip.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace pelvoran {

class ProgressLine {
public:
    ProgressLine(std::size_t total, bool quiet);
    // Clears the line.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` jobs of the total are finished, the last of them wrote `name`.
    void update(std::size_t done, const std::string& name);

private:
    std::size_t total_;
    bool shown_;
    std::chrono::steady_clock::duration delay_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// Takes the line off the terminal, when one is shown, so that a message can be printed.
void clearProgressLine();

} // namespace pelvoran
