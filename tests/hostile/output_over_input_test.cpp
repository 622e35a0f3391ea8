// An export onto its own input: the project file named as the output, directly, through the
// user's own link or a folder link, or as a batch's output. It is refused with the
// cannot-create message and the project stays as it was.
#include "hostile_defaults.h"
#include "document/messages.h"
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;

TEST(OutputOverInput, IsRefusedAndTheInputKept)
{
    ScratchFolder scratch;
    const std::string project = uniformProject(3, kHostileTile);
    const std::string input = scratch.path("self.pvd");
    const std::string png = scratch.path("self.png");
    writeBytes(input, project);
    writeBytes(png, project);
    ASSERT_EQ(symlink("self.pvd", scratch.path("link.png").c_str()), 0);
    ASSERT_EQ(symlink(".", scratch.path("here").c_str()), 0);
    ASSERT_EQ(link(input.c_str(), scratch.path("hard.png").c_str()), 0);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--format", "png", input, input}, messages::cannotCreateFile(input) + ".\n"},
        {{input, scratch.path("link.png")}, messages::cannotCreateFile(scratch.path("link.png")) + ".\n"},
        {{"--format", "bmp", input, scratch.path("here/self.pvd")}, messages::cannotCreateFile(scratch.path("here/self.pvd")) + ".\n"},
        {{input, scratch.path("hard.png")}, messages::cannotCreateFile(scratch.path("hard.png")) + ".\n"},
        {{"--format", "svg", scratch.path("here/./self.pvd"), input}, messages::cannotCreateFile(input) + ".\n"},
        {{"--format", "png", "--batch", scratch.root(), png}, png + ": " + messages::cannotCreateFile(png) + ".\n"},
    };
    for (const Case& c : cases) {
        const ExporterRun run = runExporter(c.args, kHostileLimits);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(readBytes(input), project);
        EXPECT_EQ(readBytes(png), project);
    }
    EXPECT_EQ(scratch.names(), (Names{"hard.png", "here", "link.png", "self.png", "self.pvd"}));

    // Another file of the same bytes is no input of its own.
    const ExporterRun other = runExporter({"--format", "png", "--batch", scratch.root(), input}, kHostileLimits);
    EXPECT_EQ(other.exitCode, 0) << other.err;
    EXPECT_NE(readBytes(png), project);
}

} // namespace
} // namespace pelvoran::hostile
