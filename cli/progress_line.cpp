#include "cli/progress_line.h"

#include "cli/terminal_text.h"
#include "document/exporter_messages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace pelvoran {
namespace {

// The line is drawn from the thread that finishes a job and cleared from any that prints.
std::mutex lineMutex;
bool lineOnScreen = false;

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

// A second, unless the tests ask for the line at once.
std::chrono::milliseconds delayBeforeShowing()
{
    if (const char* ms = std::getenv("PELVORAN_EXPORT_PROGRESS_DELAY_MS"))
        return std::chrono::milliseconds(std::strtol(ms, nullptr, 10));
    return std::chrono::seconds(1);
}

void eraseLine()
{
    // Carriage return, then erase to the end of the line.
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    lineOnScreen = false;
}

} // namespace

ProgressLine::ProgressLine(std::size_t total, bool quiet)
    : total_(total), shown_(!quiet && ::isatty(STDERR_FILENO) == 1),
      delay_(delayBeforeShowing()), start_(std::chrono::steady_clock::now())
{
}

ProgressLine::~ProgressLine() { clearProgressLine(); }

void ProgressLine::update(std::size_t done, const std::string& name)
{
    if (!shown_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < delay_ || (now - lastDrawn_ < kRedrawEvery && done < total_))
        return;
    lastDrawn_ = now;
    const std::string line = messages::exporter::progress(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total_),
                                                          std::filesystem::path(name).filename().string());
    const std::lock_guard lock(lineMutex);
    std::fprintf(stderr, "\r%s\x1b[K", terminalText(line).c_str());
    std::fflush(stderr);
    lineOnScreen = true;
}

void clearProgressLine()
{
    const std::lock_guard lock(lineMutex);
    if (lineOnScreen)
        eraseLine();
}

} // namespace pelvoran
