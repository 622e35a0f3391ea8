// The face cache seen from outside: exports with a HOME, cache folder and fontconfig
// configuration of the test's own, whose font folder the test fills.
#include "exporter_runner.h"
#include "project_bytes.h"
#include "scoped_environment.h"
#include "scratch_folder.h"

#include "document/cp932.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

const std::string kLatinFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const std::string kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::time_t backdateTo = 0;
int backdateOne(const char* path, const struct stat*, int, struct FTW*)
{
    const struct timespec times[2] = {{backdateTo, 0}, {backdateTo, 0}};
    ::utimensat(AT_FDCWD, path, times, AT_SYMLINK_NOFOLLOW);
    return 0;
}

// A user with fonts of their own: fontconfig reads only `config/fonts.conf` here, which names
// the font folders and fontconfig's own cache folder.
class FontHome {
public:
    FontHome()
        : home_("HOME", folder_.path("home")), cacheHome_("XDG_CACHE_HOME", folder_.path("cache")),
          configFile_("FONTCONFIG_FILE", folder_.path("config/fonts.conf"))
    {
        std::filesystem::create_directories(folder_.path("home"));
        std::filesystem::create_directories(folder_.path("fonts"));
        std::filesystem::create_directories(folder_.path("config"));
        writeConfig("fonts.conf", {folder_.path("fonts")});
        writeBytes(folder_.path("strip.pvd"),
                   lineFile({kProjectHeader, kDefaultSettings, cp932("A,山"), "30,30", "0,0", "0,0", "16777215,16777215",
                             "0,0", "0,0", "3,3"}));
    }

    const ScratchFolder& folder() const { return folder_; }
    std::string faceCacheFolder() const { return folder_.path("cache/pelvoran"); }

    void writeConfig(const std::string& name, const std::vector<std::string>& fontFolders) const
    {
        std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const std::string& f : fontFolders)
            text += "  <dir>" + f + "</dir>\n";
        text += "  <cachedir>" + folder_.path("fccache") + "</cachedir>\n</fontconfig>\n";
        writeBytes(folder_.path("config/" + name), text);
    }
    void install(const std::string& font, const std::string& folder = "fonts") const
    {
        std::filesystem::create_directories(folder_.path(folder));
        std::filesystem::copy_file(font, folder_.path(folder + "/" + std::filesystem::path(font).filename().string()));
    }

    // Everything here made long ago, a little later each time, so that the cache trusts the
    // timestamps; fontconfig's own cache is made first, so that it is not made again.
    void age()
    {
        static int step = 0;
        backdateTo = std::time(nullptr) - 7200 + 60 * ++step;
        ::nftw(folder_.root().c_str(), backdateOne, 16, FTW_PHYS);
        std::string ignored;
        exportPng(ignored); // fontconfig's cache, made against the folders' new times
        ::nftw(folder_.path("fccache").c_str(), backdateOne, 16, FTW_PHYS);
    }

    // The strip in IPAGothic, as PNG bytes; "" when the export failed.
    std::string exportPng(std::string& error) const
    {
        const std::string out = folder_.path("strip.png");
        const ExporterRun run = runExporter({"--font", "IPAGothic", folder_.path("strip.pvd"), out});
        error = run.err;
        return run.exitCode == 0 ? readBytes(out) : "";
    }
    std::string exportPng() const
    {
        std::string error;
        const std::string bytes = exportPng(error);
        EXPECT_FALSE(bytes.empty()) << error;
        return bytes;
    }
    // The cache file's inode, 0 when there is none: a cache that was used is not written again.
    ino_t cacheInode() const
    {
        for (const std::string& name : namesIn(faceCacheFolder())) {
            struct stat st {};
            if (name.rfind("faces-", 0) == 0 && ::stat((faceCacheFolder() + "/" + name).c_str(), &st) == 0)
                return st.st_ino;
        }
        return 0;
    }
    std::string cacheFile() const
    {
        for (const std::string& name : namesIn(faceCacheFolder()))
            if (name.rfind("faces-", 0) == 0)
                return faceCacheFolder() + "/" + name;
        return {};
    }

    // The export of a fresh start: no face cache at all.
    std::string freshExport() const
    {
        std::filesystem::remove_all(faceCacheFolder());
        const std::string bytes = exportPng();
        std::filesystem::remove_all(faceCacheFolder());
        return bytes;
    }

private:
    ScratchFolder folder_;
    ScopedEnvironment home_, cacheHome_, configFile_;
};

bool fontsInstalled() { return std::filesystem::exists(kLatinFont) && std::filesystem::exists(kJapaneseFont); }

// Exports until the cache holds the answer; its inode then.
ino_t warm(FontHome& home)
{
    home.age();
    home.exportPng(); // asks fontconfig and keeps its answer
    const ino_t inode = home.cacheInode();
    EXPECT_NE(inode, 0u) << "the answer was not kept";
    return inode;
}

} // namespace

TEST(FaceCache, AHitGivesTheBytesOfAFreshStart)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    FontHome home;
    home.install(kLatinFont);
    home.install(kJapaneseFont);
    const std::string fresh = home.freshExport();
    const ino_t inode = warm(home);
    EXPECT_EQ(home.exportPng(), fresh);
    EXPECT_EQ(home.cacheInode(), inode) << "the cache was not used";
}

TEST(FaceCache, InstallingAFontEditingTheConfigurationOrNamingAnotherAsksFontconfigAgain)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    struct Change {
        const char* name;
        std::function<void(FontHome&)> apply;
    };
    const Change changes[] = {
        {"a font copied into the font folder", [](FontHome& h) { h.install(kJapaneseFont); }},
        {"a font folder added to fonts.conf",
         [](FontHome& h) {
             h.install(kJapaneseFont, "more");
             h.writeConfig("fonts.conf", {h.folder().path("fonts"), h.folder().path("more")});
         }},
        {"FONTCONFIG_FILE naming another file",
         [](FontHome& h) {
             h.install(kJapaneseFont, "other");
             h.writeConfig("other.conf", {h.folder().path("fonts"), h.folder().path("other")});
             ::setenv("FONTCONFIG_FILE", h.folder().path("config/other.conf").c_str(), 1);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        FontHome home;
        home.install(kLatinFont);
        warm(home);
        const std::string before = home.exportPng();
        change.apply(home);
        const std::string after = home.exportPng();
        EXPECT_NE(after, before) << "the change should show in the strip";
        EXPECT_EQ(after, home.freshExport());
    }
}

TEST(FaceCache, ABrokenOrForeignCacheNeverChangesTheStrip)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    FontHome home;
    home.install(kLatinFont);
    home.install(kJapaneseFont);
    const std::string fresh = home.freshExport();
    warm(home);
    const std::string file = home.cacheFile();
    const std::string good = readBytes(file);
    ASSERT_FALSE(good.empty());
    // The faces swapped for the Latin one, with a checksum that no longer fits; every byte
    // cut off; random bytes; a file of another user's mode.
    // The cache names files by their bytes in hex.
    const auto hexOf = [](const std::string& bytes) {
        static const char digits[] = "0123456789abcdef";
        std::string hex = "x";
        for (const unsigned char c : bytes) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        return hex;
    };
    const std::string japaneseHex = hexOf(home.folder().path("fonts/ipag.ttf"));
    const std::string latinHex = hexOf(home.folder().path("fonts/LiberationSans-Regular.ttf"));
    std::string swapped = good;
    ASSERT_NE(swapped.find(japaneseHex), std::string::npos);
    for (std::size_t at = 0; (at = swapped.find(japaneseHex, at)) != std::string::npos;)
        swapped.replace(at, japaneseHex.size(), latinHex);
    std::vector<std::string> broken = {swapped, good.substr(0, good.size() / 2), good.substr(0, good.size() - 3)};
    std::string noise(good.size(), '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 7919 % 251);
    broken.push_back(noise);
    broken.push_back(good); // the good file, writable by others
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        writeBytes(file, broken[i]);
        ::chmod(file.c_str(), i + 1 == broken.size() ? 0666 : 0600);
        std::string error;
        EXPECT_EQ(home.exportPng(error), fresh) << error;
    }
}

namespace {

// The cache file's name for the exporter: "faces-" and the program's name in hex.
std::string exporterCacheName()
{
    std::string name = "faces-";
    static const char digits[] = "0123456789abcdef";
    for (const unsigned char c : std::string("pelvoran-export")) {
        name += digits[c >> 4];
        name += digits[c & 15];
    }
    return name;
}

// The cache folder is reached as output paths are: a link that another user planted in a
// shared sticky folder is not followed, and a folder that is not the user's alone is neither
// read nor written. The exporter says so once; the strip is the fresh start's.
TEST(FaceCache, AFolderNotTheUsersAloneIsNeitherReadNorWritten)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    if (!canRunAsNobody())
        GTEST_SKIP() << "needs root that can become nobody, to plant another user's link";
    struct Case {
        const char* name;
        // Makes the cache home inside `shared` (a sticky, world-writable folder of root's)
        // and gives where a write through it would land.
        std::function<std::string(const std::string& shared)> plant;
    };
    const Case cases[] = {
        {"a link planted by nobody",
         [](const std::string& shared) {
             const std::string theirs = shared + "/theirs";
             EXPECT_EQ(exitStatusAsNobody([&] {
                           return ::mkdir(theirs.c_str(), 0777) == 0 && ::chmod(theirs.c_str(), 0777) == 0
                                          && ::symlink(theirs.c_str(), (shared + "/pelvoran").c_str()) == 0
                                      ? 0
                                      : 1;
                       }),
                       0);
             return theirs;
         }},
        {"a folder of nobody's",
         [](const std::string& shared) {
             const std::string theirs = shared + "/pelvoran";
             EXPECT_EQ(exitStatusAsNobody([&] { return ::mkdir(theirs.c_str(), 0700) == 0 ? 0 : 1; }), 0);
             return theirs;
         }},
        {"a folder of root's that others may write",
         [](const std::string& shared) {
             const std::string open = shared + "/pelvoran";
             EXPECT_EQ(::mkdir(open.c_str(), 0700), 0);
             EXPECT_EQ(::chmod(open.c_str(), 0777), 0);
             return open;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontHome home;
        home.install(kLatinFont);
        home.install(kJapaneseFont);
        const std::string fresh = home.freshExport();
        home.age();
        const std::string shared = home.folder().path("shared");
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        const std::string landing = c.plant(shared);
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", shared);
        for (int run = 0; run < 2; ++run) {
            std::string error;
            EXPECT_EQ(home.exportPng(error), fresh) << error;
            EXPECT_EQ(error, "pelvoran-export: 警告: フォント キャッシュのフォルダー " + shared
                                 + "/pelvoran は使いません (ほかのユーザーのもの、ほかのユーザーも書き込めるもの、"
                                   "またはほかのユーザーが置いたリンクです)\n");
            EXPECT_EQ(namesIn(landing), Names{}) << "written through the refused folder";
        }
    }
}

// A named pipe, a device or a folder in place of the cache file never holds an export up, and
// is not replaced: the strip comes from fontconfig.
TEST(FaceCache, APipeOrFolderInPlaceOfTheFileNeverHoldsTheExportUp)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> impostors = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
    };
    for (const auto& [name, make] : impostors) {
        SCOPED_TRACE(name);
        FontHome home;
        home.install(kLatinFont);
        home.install(kJapaneseFont);
        const std::string fresh = home.freshExport();
        home.age();
        std::filesystem::create_directories(home.faceCacheFolder());
        ::chmod(home.faceCacheFolder().c_str(), 0700);
        const std::string file = home.faceCacheFolder() + "/" + exporterCacheName();
        make(file);
        // Not a speed limit: a generous guard, so that a hang fails the test instead of the run.
        ExporterLimits guard;
        guard.seconds = 60;
        const ExporterRun run = runExporter({"--font", "IPAGothic", home.folder().path("strip.pvd"), home.folder().path("strip.png")}, guard);
        ASSERT_FALSE(run.timedOut) << "the export waited on the cache";
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(readBytes(home.folder().path("strip.png")), fresh);
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "replaced";
    }
}

// A run killed while it wrote the cache left a temporary; the next run removes it once it has
// stood for an hour, and keeps one that may still be in the writing.
TEST(FaceCache, ATemporaryThatAKilledRunLeftIsRemoved)
{
    if (!fontsInstalled())
        GTEST_SKIP() << "Liberation Sans and IPAGothic are needed";
    FontHome home;
    home.install(kLatinFont);
    warm(home);
    const std::string folder = home.faceCacheFolder();
    const Names left = {".faces-Ab3xQz", "." + exporterCacheName() + ".pelvoran-tmp-0123456789abcdef"};
    const std::string recent = ".faces-Zz9Yy8";
    for (const std::string& name : left) {
        writeBytes(folder + "/" + name, "pelvoran-faces 1");
        const struct timespec old[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/" + name).c_str(), old, 0), 0);
    }
    writeBytes(folder + "/" + recent, "pelvoran-faces 1");
    home.exportPng();
    EXPECT_EQ(namesIn(folder), (Names{recent, exporterCacheName()}));
}

} // namespace
