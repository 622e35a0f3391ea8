// A write killed between naming its temporary and renaming it over the target leaves that hidden
// temporary, whether the file system has O_TMPFILE or not. The next write into the folder
// removes it once it has stood for an hour, and removes nothing that only looks like one.
#include "hostile_defaults.h"
#include "exporter_runner.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <regex>
#include <sys/stat.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;

void age(const std::string& path, std::time_t seconds)
{
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(LeftTemporaries, WhatAKillAtTheRenameLeftGoesAtTheNextWrite)
{
    if (childIsSanitized())
        GTEST_SKIP() << "a sanitized exporter takes no preloaded library before its runtime";
    ScratchFolder scratch;
    const std::string input = scratch.path("strip.pvd");
    writeBytes(input, uniformProject(3, kHostileTile));
    ExporterLimits killed = kHostileLimits;
    killed.environment = {"LD_PRELOAD=" KILL_AT_RENAME_PATH, "KILL_AT_RENAME_ONTO=strip.png"};
    const ExporterRun run = runExporter({input, scratch.path("strip.png")}, killed);
    ASSERT_EQ(run.signal, SIGKILL) << "the rename was not reached: " << run.err;

    Names names = scratch.names();
    ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
    const std::string left = names[0];
    ASSERT_TRUE(std::regex_match(left, std::regex(R"(\.strip\.png\.pelvoran-tmp-[0-9a-f]{16})"))) << left;
    EXPECT_EQ(problemWithFile(scratch.path(left), Format::Png), "") << "the temporary was written whole";

    // Within the hour it may still be a write in progress; it stays.
    age(scratch.path(left), 3000);
    ASSERT_EQ(runExporter({input, scratch.path("other.png")}, kHostileLimits).exitCode, 0);
    EXPECT_EQ(scratch.names(), (Names{left, "other.png", "strip.pvd"}));

    const Names lookAlikes{".notes.pelvoran-backup", ".strip.png.pelvoran-backup", ".strip.png.pelvoran-tmp-0123456789abcde"};
    for (const std::string& name : lookAlikes) {
        writeBytes(scratch.path(name), "keep");
        age(scratch.path(name), 2 * 3600);
    }
    age(scratch.path(left), 2 * 3600);
    const ExporterRun next = runExporter({input, scratch.path("strip.png")}, kHostileLimits);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    Names expected = lookAlikes;
    expected.insert(expected.end(), {"other.png", "strip.png", "strip.pvd"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch.names(), expected);
    for (const std::string& name : lookAlikes)
        EXPECT_EQ(readBytes(scratch.path(name)), "keep");
}

} // namespace
} // namespace pelvoran::hostile
