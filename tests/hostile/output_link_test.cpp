// Links in an output file's path. The program resolves the path itself, name by name (the file
// is renamed over its last name, never opened through it), so it applies the kernel's
// fs.protected_symlinks rule itself, to every link on the way and whatever the host's setting
// says: in a sticky, world-writable folder such as /tmp only the caller's own links and the
// folder owner's are followed. Run as root, with links planted by nobody.
#include "hostile_defaults.h"
#include "document/messages.h"
#include "document/system_error.h"
#include "expect_system_error.h"
#include "exporter_runner.h"
#include "files/output_file.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;


constexpr uid_t kNobody = 65534;
const std::string kSecret = "root's own file\n";

// The message that writing "new" through `path` raises, "" when the write succeeds.
std::string messageOfWrite(const std::string& path)
{
    return systemErrorMessage([&] {
        OutputFile file(path);
        file.write("new", 3);
        file.commit();
    });
}

bool isLinkTo(const std::string& link, const std::string& target)
{
    std::string text(4096, '\0');
    const ssize_t n = readlink(link.c_str(), text.data(), text.size());
    return n >= 0 && text.substr(0, static_cast<std::size_t>(n)) == target;
}

enum class LinkFolder { RootsSticky, NobodysSticky, Plain, GroupSticky };

// A sticky folder of root's and one of nobody's, both world-writable as /tmp is, a plain
// world-writable folder, a sticky folder of root's that only its group (nobody's) may write,
// and root's file that a planted link may point to.
class OutputLink : public testing::Test {
protected:
    void SetUp() override
    {
        if (!canRunAsNobody())
            GTEST_SKIP() << "needs root that can become nobody, to plant another user's link";
        ASSERT_FALSE(scratch.root().empty());
        for (const std::string* folder : {&rootsSticky, &nobodysSticky, &plain, &groupSticky, &victims})
            ASSERT_EQ(mkdir(folder->c_str(), 0755), 0);
        ASSERT_EQ(chmod(rootsSticky.c_str(), 01777), 0);
        ASSERT_EQ(chmod(nobodysSticky.c_str(), 01777), 0);
        ASSERT_EQ(chown(nobodysSticky.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(plain.c_str(), 0777), 0);
        ASSERT_EQ(chown(groupSticky.c_str(), 0, kNobody), 0);
        ASSERT_EQ(chmod(groupSticky.c_str(), 01770), 0);
        writeBytes(victim, kSecret);
        ASSERT_EQ(chmod(victim.c_str(), 0640), 0);
    }

    // A link at `link` to `target`, made by nobody or by the caller (root).
    void plant(const std::string& target, const std::string& link, bool byNobody)
    {
        if (byNobody)
            ASSERT_EQ(exitStatusAsNobody([&] { return symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        else
            ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    }

    const std::string& folderOf(LinkFolder f) const
    {
        return f == LinkFolder::RootsSticky     ? rootsSticky
               : f == LinkFolder::NobodysSticky ? nobodysSticky
               : f == LinkFolder::GroupSticky   ? groupSticky
                                                : plain;
    }

    void expectVictimUntouched()
    {
        EXPECT_EQ(readBytes(victim), kSecret);
        EXPECT_EQ(namesIn(victims), std::vector<std::string>{"important.conf"});
    }

    ScratchFolder scratch;
    const std::string rootsSticky = scratch.path("sticky");
    const std::string nobodysSticky = scratch.path("nobodys-sticky");
    const std::string plain = scratch.path("plain");
    const std::string groupSticky = scratch.path("group-sticky");
    const std::string victims = scratch.path("victims");
    const std::string victim = victims + "/important.conf";
    const std::string missing = victims + "/created.conf";
};

struct LinkCase {
    std::string name;
    LinkFolder folder;
    bool byNobody;
    bool toExistingFile; // else dangling: to a name that does not exist yet
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class OutputLinkCase : public OutputLink, public testing::WithParamInterface<LinkCase> {};

TEST_P(OutputLinkCase, IsFollowedOnlyAsTheKernelsRuleAllows)
{
    const LinkCase& c = GetParam();
    const std::string folder = folderOf(c.folder);
    const std::string link = folder + "/strip.png";
    const std::string target = c.toExistingFile ? victim : missing;
    plant(target, link, c.byNobody);

    const std::string message = messageOfWrite(link);
    EXPECT_TRUE(isLinkTo(link, target)) << "the link itself is never replaced";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"strip.png"});
    if (c.followed) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(readBytes(target), "new");
        struct stat st {};
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        if (c.toExistingFile) {
            EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file the link points to keeps its permissions";
        }
        EXPECT_EQ(namesIn(victims).size(), c.toExistingFile ? 1u : 2u);
    } else {
        EXPECT_EQ(message, messages::cannotCreateFile(link));
        expectVictimUntouched(); // and nothing, not even a temporary, where a dangling link points
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OutputLinkCase,
                         testing::Values(
                             LinkCase{"AnotherUsersLinkInAStickyFolder", LinkFolder::RootsSticky, true, true, false},
                             LinkCase{"AnotherUsersDanglingLinkInAStickyFolder", LinkFolder::RootsSticky, true, false, false},
                             LinkCase{"TheCallersOwnLinkInAStickyFolder", LinkFolder::RootsSticky, false, true, true},
                             LinkCase{"TheCallersOwnDanglingLinkInAStickyFolder", LinkFolder::RootsSticky, false, false, true},
                             LinkCase{"TheFolderOwnersLinkInTheirStickyFolder", LinkFolder::NobodysSticky, true, true, true},
                             LinkCase{"AnotherUsersLinkOutsideAStickyFolder", LinkFolder::Plain, true, true, true},
                             // Each condition of the rule alone: sticky without world-writable
                             // (above: world-writable without sticky, and the folder owner's
                             // link), and the caller's link where the folder is another user's.
                             LinkCase{"TheCallersOwnLinkInAnotherUsersStickyFolder", LinkFolder::NobodysSticky,
                                      false, true, true},
                             LinkCase{"AnotherUsersLinkInAStickyFolderNotWorldWritable", LinkFolder::GroupSticky, true,
                                      true, true}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// Every link of a chain is judged in its own folder; a relative target is relative to it.
TEST_F(OutputLink, AChainIsJudgedLinkByLink)
{
    plant("../victims/important.conf", plain + "/next", false);
    plant("next", plain + "/own.png", false);
    EXPECT_EQ(messageOfWrite(plain + "/own.png"), "");
    EXPECT_EQ(readBytes(victim), "new");

    writeBytes(victim, kSecret);
    plant(victim, rootsSticky + "/planted", true);
    plant(rootsSticky + "/planted", plain + "/through.png", false);
    EXPECT_EQ(messageOfWrite(plain + "/through.png"), messages::cannotCreateFile(plain + "/through.png"));
    expectVictimUntouched();
}

TEST_F(OutputLink, ALoopOfLinksIsRefused)
{
    plant("b.png", plain + "/a.png", false);
    plant("a.png", plain + "/b.png", false);
    EXPECT_EQ(messageOfWrite(plain + "/a.png"), messages::cannotCreateFile(plain + "/a.png"));
    EXPECT_EQ(namesIn(plain), (std::vector<std::string>{"a.png", "b.png"}));
}

// The exporter as root writes none of its formats through a planted link.
TEST_F(OutputLink, TheExporterRefusesAPlantedLinkInEveryFormat)
{
    const std::string input = scratch.path("strip.pvd");
    writeBytes(input, uniformProject(3, kHostileTile));
    for (const Format format : everyFormat()) {
        SCOPED_TRACE(extensionOf(format));
        const std::string link = rootsSticky + "/strip." + extensionOf(format);
        plant(victim, link, true);
        const ExporterRun run = runExporter({input, link}, kHostileLimits);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.err, messages::cannotCreateFile(link) + ".\n");
        expectVictimUntouched();
    }
}

// A link in the middle of the path is judged as the last one is: nobody's link to root's folder
// in a sticky folder leads nowhere, also when root's own last link runs through it; root's own
// link there, and nobody's link in a plain folder, are followed.
TEST_F(OutputLink, ALinkInTheMiddleOfThePathIsJudgedToo)
{
    plant(victims, rootsSticky + "/planted", true);
    EXPECT_EQ(messageOfWrite(rootsSticky + "/planted/important.conf"), messages::cannotCreateFile(rootsSticky + "/planted/important.conf"));
    EXPECT_EQ(messageOfWrite(rootsSticky + "/planted/new.png"), messages::cannotCreateFile(rootsSticky + "/planted/new.png"));
    plant(rootsSticky + "/planted/important.conf", plain + "/roots.png", false);
    EXPECT_EQ(messageOfWrite(plain + "/roots.png"), messages::cannotCreateFile(plain + "/roots.png"));
    plant(rootsSticky + "/planted/", plain + "/roots-folder", false);
    EXPECT_EQ(messageOfWrite(plain + "/roots-folder/important.conf"), messages::cannotCreateFile(plain + "/roots-folder/important.conf"));
    expectVictimUntouched();
    EXPECT_EQ(namesIn(rootsSticky), std::vector<std::string>{"planted"});

    plant(victims, rootsSticky + "/own", false);
    EXPECT_EQ(messageOfWrite(rootsSticky + "/own/important.conf"), "");
    EXPECT_EQ(readBytes(victim), "new");
    plant("../victims", plain + "/nobodys", true);
    writeBytes(victim, kSecret);
    EXPECT_EQ(messageOfWrite(plain + "/nobodys//./important.conf"), "");
    EXPECT_EQ(readBytes(victim), "new");
}

// The exporter, as root, through a planted folder link: a single export, and a batch whose
// output folder is such a link.
TEST_F(OutputLink, TheExporterWritesNothingThroughAPlantedFolderLink)
{
    const std::string input = scratch.path("important.pvd");
    writeBytes(input, uniformProject(3, kHostileTile));
    plant(victims, rootsSticky + "/exports", true);
    const std::string single = rootsSticky + "/exports/important.conf";
    const ExporterRun run = runExporter({"--format", "png", input, single}, kHostileLimits);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, messages::cannotCreateFile(single) + ".\n");

    const ExporterRun batch = runExporter({"--format", "png", "--batch", rootsSticky + "/exports", input}, kHostileLimits);
    EXPECT_EQ(batch.exitCode, 1) << batch.err;
    EXPECT_EQ(batch.err, input + ": " + messages::cannotCreateFile(rootsSticky + "/exports/important.png") + ".\n");
    expectVictimUntouched();
}

} // namespace
} // namespace pelvoran::hostile
