// pelvoran-export's templates run as a process: the shipped ones listed from the build tree and
// from an installed prefix, the user's before them (hiding a shipped one of the same name), and
// --template taking a name as well as a path. Also: the shipped files are what make_templates
// writes.
#include "exporter_runner.h"
#include "scoped_environment.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <unistd.h>

using namespace pelvoran::test;

namespace {

// The shipped templates, sorted by their UTF-8 bytes, as --list-templates prints them.
const char* const kShippedList = "丸文字\n二色交互\n反転\n夜空\n太枠\n楕円\n段違い\n縁取り\n角丸\n";

class Templates : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(userFolder);
        std::filesystem::create_directories(dir.path("system"));
    }
    // The strip of `text` in the look of `templateArgument`, as a project file's bytes.
    std::string projectOf(const std::string& templateArgument, const std::string& text = "あいう")
    {
        const std::string out = dir.path("strip.pvd");
        std::filesystem::remove(out);
        const ExporterRun run = runExporter({"--template", templateArgument, "--text", text, "--save-project", out});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return readBytes(out);
    }

    ScratchFolder dir;
    const std::string userFolder = dir.path("data/pelvoran/templates");
    // No template of the machine's own, none of the user's but the test's.
    ScopedEnvironment dataHome{"XDG_DATA_HOME", dir.path("data")};
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", dir.path("system")};
    const std::string shipped = std::string(PELVORAN_BINARY_DIR) + "/cli/templates/";
};

TEST_F(Templates, TheShippedOnesAreListedFromTheBuildTree)
{
    const ExporterRun run = runExporter({"--list-templates"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kShippedList);
    EXPECT_EQ(run.err, "");
}

TEST_F(Templates, TheUsersComeFirstAndHideAShippedOneOfTheSameName)
{
    // The user's 縁取り has the looks of the shipped 反転.
    std::filesystem::copy_file(shipped + "反転.pvd", userFolder + "/縁取り.pvd");
    std::filesystem::copy_file(shipped + "角丸.pvd", userFolder + "/見出し.pvd");
    const ExporterRun run = runExporter({"--list-templates"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("縁取り\n見出し\n") + "丸文字\n二色交互\n反転\n夜空\n太枠\n楕円\n段違い\n角丸\n");

    EXPECT_EQ(projectOf("縁取り"), projectOf(shipped + "反転.pvd"));
    EXPECT_NE(projectOf("縁取り"), projectOf(shipped + "縁取り.pvd"));
}

TEST_F(Templates, ANameAndAPathEachWorkAndAFileOfThatNameComesBeforeTheName)
{
    const std::string byName = projectOf("角丸");
    ASSERT_FALSE(byName.empty());
    EXPECT_EQ(byName, projectOf(shipped + "角丸.pvd"));
    // The strip keeps the template's corner setting (45) and takes its shape (1).
    EXPECT_NE(byName.find("SE1.00,8,3,45,100,16777215\r\n"), std::string::npos) << byName;

    // A file named 角丸 in the current folder is the template, not the shipped 角丸.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::copy_file(shipped + "反転.pvd", dir.path("角丸"));
    std::filesystem::current_path(dir.root());
    const std::string byFile = projectOf("角丸");
    std::filesystem::current_path(previous);
    EXPECT_EQ(byFile, projectOf(shipped + "反転.pvd"));
}

TEST_F(Templates, ANameOfNoTemplateIsAnErrorAndAMissingPathStaysAMissingFile)
{
    ExporterRun run = runExporter({"--template", "無い", "--text", "あ", dir.path("out.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "テンプレート 無い が見つかりません (--list-templates で一覧を表示します)\n");
    run = runExporter({"--template", dir.path("無い.pvd"), "--text", "あ", dir.path("out.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "ファイル " + dir.path("無い.pvd") + " は開けません.\n");
    EXPECT_EQ(dir.names(), (Names{"data", "system"}));
}

TEST_F(Templates, StandardInputIsReadAsTheTemplateNotLookedUpByName)
{
    // A template named "-" of the user's must not stand for standard input.
    std::filesystem::copy_file(shipped + "反転.pvd", userFolder + "/-.pvd");
    const std::string out = dir.path("piped.pvd");
    const std::string command = std::string("'") + PELVORAN_BINARY_DIR + "/cli/pelvoran-export' --template - --text あいう --save-project '" + out
                                + "' < '" + shipped + "角丸.pvd'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(readBytes(out), projectOf(shipped + "角丸.pvd"));
}

TEST_F(Templates, TheShippedOnesAreListedFromAnInstalledPrefix)
{
    const std::string prefix = dir.path("prefix");
    const std::string command = std::string("'") + PELVORAN_CMAKE_COMMAND + "' --install '" + PELVORAN_BINARY_DIR
                                + "' --prefix '" + prefix + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The installed files keep their Japanese names.
    EXPECT_EQ(namesIn(prefix + "/share/pelvoran/templates"),
              (Names{"丸文字.pvd", "二色交互.pvd", "反転.pvd", "夜空.pvd", "太枠.pvd", "楕円.pvd", "段違い.pvd", "縁取り.pvd", "角丸.pvd"}));

    // The installed program, with no build tree beside it, finds them through XDG_DATA_DIRS.
    const ScopedEnvironment installed{"XDG_DATA_DIRS", dir.path("elsewhere") + ":" + prefix + "/share"};
    const std::string program = prefix + "/bin/pelvoran-export";
    const std::string listCommand = "'" + program + "' --list-templates > '" + dir.path("list.txt") + "'";
    ASSERT_EQ(std::system(listCommand.c_str()), 0);
    EXPECT_EQ(readBytes(dir.path("list.txt")), kShippedList);
    EXPECT_FALSE(std::filesystem::exists(prefix + "/bin/templates"));

    // Without it too: the prefix's share folder beside the program's.
    const ScopedEnvironment elsewhere{"XDG_DATA_DIRS", dir.path("elsewhere")};
    ASSERT_EQ(std::system(listCommand.c_str()), 0);
    EXPECT_EQ(readBytes(dir.path("list.txt")), kShippedList);
}

TEST(ShippedTemplates, AreTheFilesThatMakeTemplatesWrites)
{
    ScratchFolder dir;
    const std::string command = std::string("'") + PELVORAN_MAKE_TEMPLATES + "' '" + dir.root() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string source = std::string(PELVORAN_SOURCE_DIR) + "/templates/";
    const Names made = dir.names();
    EXPECT_GE(made.size(), 8u);
    for (const std::string& name : made) {
        const std::string bytes = readBytes(dir.path(name));
        EXPECT_EQ(bytes, readBytes(source + name)) << name;
        // Saved as the program saves: the header line, CR LF after every one of the ten lines.
        EXPECT_TRUE(bytes.starts_with("Pelvoran SE\r\nSE1.00,")) << name;
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10) << name;
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 10) << name;
    }
    const Names shipped = namesIn(source);
    EXPECT_EQ(std::count_if(shipped.begin(), shipped.end(), [](const std::string& n) { return n.ends_with(".pvd"); }),
              static_cast<std::ptrdiff_t>(made.size()));
}

} // namespace
