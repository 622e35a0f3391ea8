// Whose file a replacement is, and with which mode. A file that another user planted at the
// output name in a sticky, world-writable folder lends root's new file nothing: it gets the
// umask's mode, so the planter cannot write root's output. Elsewhere root replacing another
// user's file leaves it theirs, with its group and mode, as writing it in place would have.
#include "hostile_defaults.h"
#include "document/messages.h"
#include "exporter_runner.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;

constexpr uid_t kNobody = 65534;
const std::string kPlanted = "planted by nobody\n";

mode_t currentUmask()
{
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

class ReplacedFileOwner : public testing::Test {
protected:
    void SetUp() override
    {
        if (!canRunAsNobody())
            GTEST_SKIP() << "needs root that can become nobody, for another user's file";
        ASSERT_EQ(mkdir(sticky.c_str(), 0755), 0);
        ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
        ASSERT_EQ(mkdir(plain.c_str(), 0755), 0);
        ASSERT_EQ(chown(plain.c_str(), kNobody, kNobody), 0); // nobody's own folder, as a home is
        writeBytes(input, uniformProject(3, kHostileTile));
    }

    // A file of nobody's, made by nobody, with `mode`.
    void plantAsNobody(const std::string& path, mode_t mode)
    {
        ASSERT_EQ(exitStatusAsNobody([&] {
                      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                      const bool written = fd >= 0 && write(fd, kPlanted.data(), kPlanted.size()) == static_cast<ssize_t>(kPlanted.size());
                      return written && fchmod(fd, mode) == 0 && close(fd) == 0 ? 0 : 1;
                  }),
                  0);
    }

    void exportTo(const std::string& output)
    {
        const ExporterRun run = runExporter({input, output}, kHostileLimits);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(problemWithFile(output, Format::Png), "");
    }

    ScratchFolder scratch;
    const std::string input = scratch.path("strip.pvd");
    const std::string sticky = scratch.path("sticky");
    const std::string plain = scratch.path("nobodys");
};

TEST_F(ReplacedFileOwner, APlantedFileInAStickyFolderLendsNoMode)
{
    for (const mode_t planted : {mode_t{0666}, mode_t{0777}, mode_t{0646}}) {
        SCOPED_TRACE(planted);
        const std::string output = sticky + "/strip.png";
        plantAsNobody(output, planted);
        exportTo(output);
        const struct stat st = statOf(output);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~currentUmask());
        EXPECT_NE(exitStatusAsNobody([&] { return open(output.c_str(), O_WRONLY) >= 0 ? 0 : 1; }), 0)
            << "the planter can still write root's output";
        ASSERT_EQ(unlink(output.c_str()), 0);
    }
}

TEST_F(ReplacedFileOwner, RootLeavesAnotherUsersFileTheirsElsewhere)
{
    const std::string output = plain + "/strip.png";
    plantAsNobody(output, 0664);
    ASSERT_EQ(chown(output.c_str(), kNobody, 0), 0); // a group that is not the owner's own
    exportTo(output);
    const struct stat st = statOf(output);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(exitStatusAsNobody([&] { return open(output.c_str(), O_WRONLY | O_APPEND) >= 0 ? 0 : 1; }), 0)
        << "its owner can no longer write it";
}

// Root's own file keeps its mode, as before.
TEST_F(ReplacedFileOwner, RootsOwnFileKeepsItsMode)
{
    const std::string output = sticky + "/own.png";
    writeBytes(output, "root's\n");
    ASSERT_EQ(chmod(output.c_str(), 0604), 0);
    exportTo(output);
    const struct stat st = statOf(output);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

} // namespace
} // namespace pelvoran::hostile
