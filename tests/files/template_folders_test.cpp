// The template folders: the lookup order of the base directories, and the folders and files
// that are passed over because they cannot be used safely.
#include "files/template_folders.h"
#include "scoped_environment.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Builds real folders, files, links and modes in a scratch folder, points the XDG variables at
// them, and compares what the lookup lists with an exact list of names. The first test checks the
// order of the folders by their paths alone. The TemplateLookup tests share a fixture with a
// user's and a system folder, which each test fills before it asks. PlantedEntries runs one body
// over a table of entries, each put beside a good template. Steps that give something to another
// user need root: without it those cases are skipped or cut short.
constexpr uid_t kOtherUser = 65534;

std::vector<std::string> namesOf(const std::vector<TemplateEntry>& entries)
{
    std::vector<std::string> names;
    for (const TemplateEntry& e : entries)
        names.push_back(e.name);
    return names;
}

// The folders beside the running program: its prefix's share folder, and its own.
std::vector<std::string> programFolders()
{
    // Taken from the running test itself, so the expected folders move with the build: a program
    // in /opt/x/bin gives /opt/x/share/pelvoran/templates and /opt/x/bin/templates.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return {program.parent_path().string() + "/share/pelvoran/templates", program.string() + "/templates"};
}

std::vector<std::string> followedByProgramFolders(std::vector<std::string> folders)
{
    // The loop keeps the returned vector alive, so its strings can be moved out. They go last
    // because the program's folders rank below the user's and the system's.
    for (std::string& folder : programFolders())
        folders.push_back(std::move(folder));
    return folders;
}

// A header line without settings or tiles: files holding just this are expected in the lists
// below, so listing needs no complete project.
const std::string kSomeProject = "Pelvoran SE\r\n";

TEST(TemplateFolders, TheUsersFolderThenEachDataFolderThenTheProgramsFolder)
{
    const ScopedEnvironment home{"HOME", "/home/someone"};
    {
        const ScopedEnvironment data{"XDG_DATA_HOME", "/data/home"};
        // Only absolute pieces count: relative/skipped and the empty piece between the two colons
        // give no folder, so four pieces leave /one and /two.
        const ScopedEnvironment dirs{"XDG_DATA_DIRS", "/one:relative/skipped::/two"};
        EXPECT_EQ(templateFolders(), followedByProgramFolders({"/data/home/pelvoran/templates", "/one/pelvoran/templates",
                                                               "/two/pelvoran/templates"}));
    }
    // Unset, empty or relative: the defaults of the base directory rules.
    for (const std::optional<std::string>& unusable : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // The first pass leaves both variables unset; the second makes this one a relative path
        // and XDG_DATA_DIRS an empty string. Both must give the same defaults, the user's one
        // built from HOME.
        const ScopedEnvironment data{"XDG_DATA_HOME", unusable ? std::optional<std::string>{"relative"} : unusable};
        const ScopedEnvironment dirs{"XDG_DATA_DIRS", unusable};
        EXPECT_EQ(templateFolders(), followedByProgramFolders({"/home/someone/.local/share/pelvoran/templates",
                                                               "/usr/local/share/pelvoran/templates",
                                                               "/usr/share/pelvoran/templates"}));
    }
}

// Members are built in the order declared: dir comes first because the paths and variables below
// are made from it, and it is destroyed last for the same reason.
class TemplateLookup : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(user);
        std::filesystem::create_directories(system);
    }
    void put(const std::string& folder, const std::string& name, const std::string& bytes = kSomeProject)
    {
        writeBytes(folder + "/" + name, bytes);
    }
    std::vector<std::string> listed() const { return namesOf(listTemplates()); }

    ScratchFolder dir;
    const std::string user = dir.path("home/pelvoran/templates");
    const std::string system = dir.path("system/pelvoran/templates");
    const ScopedEnvironment dataHome{"XDG_DATA_HOME", dir.path("home")};
    // The first system entry does not exist, so lookups with this fixture must also get past an
    // absent folder.
    const ScopedEnvironment dataDirs{"XDG_DATA_DIRS", dir.path("missing") + ":" + dir.path("system")};
};

TEST_F(TemplateLookup, TheUsersComeFirstEachFolderSortedAndAUsersNameHidesTheSystems)
{
    put(system, "帯.pvd");
    put(system, "Alpha.pvd");
    put(user, "帯.pvd");
    put(user, "Zeta.pvd");
    put(user, "notes.txt");
    // Sorting is within a folder, not across them: Alpha would sort first, but its folder ranks
    // second. In bytes Z (0x5A) comes before 帯, which starts with 0xE5. The system's 帯 is hidden,
    // and notes.txt lacks the .pvd ending.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Zeta", "帯", "Alpha"}));
    EXPECT_EQ(findTemplate("帯")->path, user + "/帯.pvd");
    EXPECT_EQ(findTemplate("Alpha")->path, system + "/Alpha.pvd");
    EXPECT_FALSE(findTemplate("notes"));
    EXPECT_FALSE(findTemplate("無い"));
}

TEST_F(TemplateLookup, AFileOfTheGivenNameComesBeforeATemplateOfThatName)
{
    put(user, "帯.pvd");
    EXPECT_EQ(templatePathOf("帯"), user + "/帯.pvd");
    put(dir.root(), "帯");
    // This file has no .pvd ending and lies outside both template folders; its full path is given
    // back as it stands.
    EXPECT_EQ(templatePathOf(dir.path("帯")), dir.path("帯"));
    EXPECT_EQ(templatePathOf(dir.path("無い.pvd")), std::nullopt);
}

// Each case plants one entry beside a good template in the user's folder; only the good one
// is listed, and the lookup neither waits nor fails.
struct PlantedEntry {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool needsRoot; // plants another user's file or link
    std::function<void(const std::string& folder, const std::string& other)> plant;
};

// GoogleTest finds this by the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const PlantedEntry& entry, std::ostream* os) { *os << entry.name; }

class PlantedEntries : public TemplateLookup, public testing::WithParamInterface<PlantedEntry> {};

TEST_P(PlantedEntries, ArePassedOver)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to make another user's file";
    put(user, "good.pvd");
    std::filesystem::create_directories(dir.path("elsewhere"));
    put(dir.path("elsewhere"), "target.pvd");
    // An ASSERT inside plant returns only from plant: the test is marked as failed, but the list
    // is still compared.
    GetParam().plant(user, dir.path("elsewhere/target.pvd"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"good"}));
}

// The last three cases hold the same contents as the good template and end in .pvd, so only their
// names can rule them out: a leading dot, bytes that no UTF-8 text contains, and a line feed.
INSTANTIATE_TEST_SUITE_P(
    Hostile, PlantedEntries,
    testing::Values(
        PlantedEntry{"AnotherUsersLink", true,
                     [](const std::string& folder, const std::string& other) {
                         const std::string link = folder + "/planted.pvd";
                         ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
                         // lchown changes the link, where chown would change the file behind it.
                         // The target stays the tester's own, so it is the link's owner that
                         // counts.
                         ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
                     }},
        PlantedEntry{"AnotherUsersFile", true,
                     [](const std::string& folder, const std::string&) {
                         writeBytes(folder + "/theirs.pvd", kSomeProject);
                         ASSERT_EQ(::chown((folder + "/theirs.pvd").c_str(), kOtherUser, kOtherUser), 0);
                     }},
        PlantedEntry{"AFileOthersMayWrite", false,
                     [](const std::string& folder, const std::string&) {
                         writeBytes(folder + "/open.pvd", kSomeProject);
                         // Set outright, since the umask usually takes the write bit for others
                         // from a new file.
                         ASSERT_EQ(::chmod((folder + "/open.pvd").c_str(), 0666), 0);
                     }},
        PlantedEntry{"AFifo", false,
                     [](const std::string& folder, const std::string&) {
                         // Opening a FIFO for reading normally blocks until a writer comes, and
                         // none does here.
                         ASSERT_EQ(::mkfifo((folder + "/pipe.pvd").c_str(), 0600), 0);
                     }},
        PlantedEntry{"AFolder", false,
                     [](const std::string& folder, const std::string&) {
                         std::filesystem::create_directory(folder + "/folder.pvd");
                     }},
        PlantedEntry{"AHugeFile", false,
                     [](const std::string& folder, const std::string&) {
                         writeBytes(folder + "/huge.pvd", kSomeProject);
                         // One byte past the limit, grown with zeros after the usual header, so
                         // that the size is what rules it out.
                         std::filesystem::resize_file(folder + "/huge.pvd", kLargestTemplateBytes + 1);
                     }},
        PlantedEntry{"ALinkToNothing", false,
                     [](const std::string& folder, const std::string&) {
                         ASSERT_EQ(::symlink("/nonexistent/x.pvd", (folder + "/dangling.pvd").c_str()), 0);
                     }},
        PlantedEntry{"AHiddenTemporary", false,
                     [](const std::string& folder, const std::string&) { writeBytes(folder + "/.good.pvd.tmp.pvd", kSomeProject); }},
        PlantedEntry{"ANameThatIsNotUtf8", false,
                     [](const std::string& folder, const std::string&) { writeBytes(folder + "/\xFF\xFE.pvd", kSomeProject); }},
        PlantedEntry{"ANameWithAControlCharacter", false,
                     [](const std::string& folder, const std::string&) { writeBytes(folder + "/a\nb.pvd", kSomeProject); }}),
    [](const testing::TestParamInfo<PlantedEntry>& info) { return std::string(info.param.name); });

TEST_F(TemplateLookup, TheUsersOwnLinkIsFollowed)
{
    put(dir.root(), "mine.pvd");
    ASSERT_EQ(::symlink(dir.path("mine.pvd").c_str(), (user + "/linked.pvd").c_str()), 0);
    // The name comes from the link, not from its target mine.pvd.
    EXPECT_EQ(listed(), (std::vector<std::string>{"linked"}));
}

// A folder that cannot be trusted is passed over whole; the next folder still counts.
TEST_F(TemplateLookup, AFolderOthersMayWriteOrOwnIsPassedOver)
{
    put(user, "mine.pvd");
    put(system, "shipped.pvd");
    ASSERT_EQ(::chmod(user.c_str(), 0777), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"shipped"}));
    ASSERT_EQ(::chmod(user.c_str(), 0755), 0);
    // The folder counts again as soon as its mode is put back, so each call has to look at the
    // disk afresh.
    EXPECT_EQ(listed(), (std::vector<std::string>{"mine", "shipped"}));
    // A plain return, not a skip: the checks above have already run and should count as passed.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(user.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"shipped"}));
}

TEST_F(TemplateLookup, AFolderLinkPlantedByAnotherUserIsPassedOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make another user's link";
    std::filesystem::create_directories(dir.path("planted"));
    put(dir.path("planted"), "theirs.pvd");
    // SetUp made this folder, and symlink fails where the name already exists.
    std::filesystem::remove_all(user);
    ASSERT_EQ(::symlink(dir.path("planted").c_str(), user.c_str()), 0);
    // Only the link changes hands; the folder behind it stays the tester's, so its own owner is no
    // reason to pass it over.
    ASSERT_EQ(::lchown(user.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{}));
    // The same link made by the user is followed.
    ASSERT_EQ(::lchown(user.c_str(), 0, 0), 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"theirs"}));
}

} // namespace
