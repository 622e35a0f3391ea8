/*
 * Turns whatever a command throws into report text, so callers test an optional instead of
 * catching.
 */
#include "commands/error_boundary.h"

#include "document/error_report.h"
#include "document/messages.h"
#include "document/system_error.h"

#include <exception>
#include <new>

namespace pelvoran {

std::optional<std::string> errorReportOf(const std::function<void()>& command)
{
    try {
        command();
        return std::nullopt;
    } catch (const SystemError& e) {
        return errorReportText(e.what());
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler: std::bad_alloc derives from it, and the
        // first matching handler wins.
        return errorReportText(messages::kOutOfResources);
    } catch (const std::exception& e) {
        return errorReportText(e.what());
    } catch (...) {
        return errorReportText(messages::kUnexpectedError);
    }
}

} // namespace pelvoran
