// Checks of the system's error: the one exception type that carries the message the user sees.
#pragma once

#include "document/system_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>

namespace pelvoran::test {

// The message of the SystemError that `body` raises, or "" when it raises none. Other
// exceptions pass through.
inline std::string systemErrorMessage(const std::function<void()>& body)
{
    try {
        body();
    } catch (const SystemError& e) {
        return e.what();
    }
    return "";
}

// A failure, at the caller's line, unless `body` raises a SystemError with exactly `message`.
inline void expectSystemError(const std::function<void()>& body, const std::string& message,
                              const std::source_location where = std::source_location::current())
{
    try {
        body();
    } catch (const SystemError& e) {
        if (std::string(e.what()) != message)
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "the message is \"" << e.what() << "\", expected \"" << message << '"';
        return;
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no error, expected \"" << message << '"';
}

} // namespace pelvoran::test
