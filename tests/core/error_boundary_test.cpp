// The one error boundary of both front ends: each kind of failure becomes one report text.
#include "commands/error_boundary.h"

#include "document/system_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

using namespace pelvoran;

// Runs commands through errorReportOf(), which catches whatever they throw and returns the text to
// show, or no value when they return normally.
TEST(ErrorBoundary, EachKindOfFailureBecomesTheReportText)
{
    struct Case {
        const char* name;
        std::function<void()> command;
        std::optional<std::string> report;
    };
    // bad_array_new_length derives from bad_alloc and so shares its text. Other standard
    // exceptions report their what() text, and a thrown int, which carries no message, gets a
    // fixed one.
    const Case cases[] = {
        {"returns", [] {}, std::nullopt},
        {"system error", [] { throw SystemError("ファイル /x は開けません"); }, "ファイル /x は開けません."},
        {"full stop kept", [] { throw SystemError("a."); }, "a."},
        {"out of memory", [] { throw std::bad_alloc(); }, "システム リソースが足りません."},
        {"array too long", [] { throw std::bad_array_new_length(); }, "システム リソースが足りません."},
        {"other exception", [] { throw std::out_of_range("index 4"); }, "index 4."},
        {"anything else", [] { throw 42; }, "予期しないエラーが発生しました."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorReportOf(c.command), c.report) << c.name;
}

TEST(ErrorBoundary, WhatTheCommandDidBeforeTheErrorStaysDone)
{
    int steps = 0;
    const std::optional<std::string> report = errorReportOf([&steps] {
        ++steps;
        throw SystemError("stop");
    });
    // The boundary only turns the error into text. It undoes nothing, so the step counted before
    // the throw remains.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(report, "stop.");
}
