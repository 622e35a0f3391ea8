// Memory in proportion to the file: a project whose text line is nothing but commas, millions of
// empty items, loads within ten times its size beyond what a small export takes. Measured as
// the exporter child's peak resident size (ru_maxrss), not as time.
#include "hostile_defaults.h"
#include "document/messages.h"
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;

constexpr long kFewMegabytes = 8 << 10; // in kilobytes

TEST(CommaMemory, ALineOfCommasLoadsInProportionToItsSize)
{
    if (childIsSanitized())
        GTEST_SKIP() << "a sanitizer's shadow memory is no measure of the program's";
    ScratchFolder scratch;
    const std::string small = scratch.path("small.pvd");
    writeBytes(small, uniformProject(1, kHostileTile));
    const ExporterRun baseline = runExporter({small, scratch.path("small.png")}, kHostileLimits);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.err;

    const std::string commas = scratch.path("commas.pvd");
    const std::size_t count = std::size_t{16} << 20;
    writeBytes(commas, "Pelvoran SE\r\nSE1.00,6,3,25,100,16777215\r\n" + std::string(count, ',') + "\r\n" + lineFile(std::vector<std::string>(7)));
    const long fileKilobytes = static_cast<long>(readBytes(commas).size() >> 10);
    const ExporterRun run = runExporter({commas, scratch.path("commas.png")}, kHostileLimits);
    // Every one of the empty tiles lacks its height: the render stops at the first.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, messages::listIndexOutOfRange(0) + "\n");
    EXPECT_LE(run.peakResidentKilobytes, baseline.peakResidentKilobytes + 10 * fileKilobytes + kFewMegabytes)
        << "file: " << fileKilobytes << " kB, small export: " << baseline.peakResidentKilobytes << " kB";
}

} // namespace
} // namespace pelvoran::hostile
