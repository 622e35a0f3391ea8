// Writes that fail, through the exporter as a process in every format: each leaves the previous
// file byte for byte and no temporary, and says what went wrong in the system's words.
#include "hostile_defaults.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;


const std::string kPrevious = "the previous file\r\n";
const std::vector<Format> kFormats = everyFormat();

// A scratch folder that other users may enter, so that a child without root's rights can read
// the input; `out` is the folder of the outputs.
class WriteFault : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root().empty());
        ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
        writeInput(uniformProject(40, tile40()));
    }
    void TearDown() override { chmod(out.c_str(), 0755); }

    static Tile tile40()
    {
        Tile t = kHostileTile;
        t.text = "\x8E\x52W";
        t.shape = "1";
        return t;
    }
    void writeInput(const std::string& bytes)
    {
        writeBytes(input, bytes);
        ASSERT_EQ(chmod(input.c_str(), 0644), 0);
    }
    std::string root() const { return dir.root(); }
    std::string target(Format format) const { return out + "/strip." + extensionOf(format); }

    // Runs the exporter into `output` and checks the failure: exit 1, exactly `message`.
    void expectFailure(const std::string& output, const std::string& message, const ExporterLimits& limits = kHostileLimits)
    {
        const ExporterRun run = runExporter({input, output}, limits);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.signal, 0) << run.err;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, message + "\n");
    }

    ScratchFolder dir;
    const std::string input = root() + "/strip.pvd";
    const std::string out = root() + "/out";
};

// RLIMIT_FSIZE cuts the write short, as a full disk would. The child gets SIGXFSZ at its
// default, as a shell's ulimit -f leaves it: the program itself must not die of it.
TEST_F(WriteFault, AShortWriteLeavesThePreviousFile)
{
    ExporterLimits limits = kHostileLimits;
    limits.fileSize = 1024;
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        writeBytes(target(format), kPrevious);
        expectFailure(target(format), "ストリームへの書き込みエラー.", limits);
        EXPECT_EQ(readBytes(target(format)), kPrevious);
        EXPECT_EQ(namesIn(out), Names{std::string("strip.") + extensionOf(format)});
        std::remove(target(format).c_str());
    }
}

// Under a file size limit a batch goes on: the inputs whose files would be too large fail with
// the write error and leave nothing, every other input is written whole.
TEST_F(WriteFault, AFileSizeLimitFailsOnlyTheLargeInputsOfABatch)
{
    const std::string in = root() + "/in";
    ASSERT_EQ(mkdir(in.c_str(), 0755), 0);
    std::vector<std::string> args{"--format", "bmp", "--batch", out};
    std::string expectedErrors;
    Names expectedOutputs;
    for (int i = 0; i < 44; ++i) {
        const bool large = i % 11 == 5;
        const std::string name = (large ? "large" : "small") + std::to_string(i);
        writeBytes(in + "/" + name + ".pvd", uniformProject(large ? 300 : 1, tile40()));
        args.push_back(in + "/" + name + ".pvd");
        if (large)
            expectedErrors += in + "/" + name + ".pvd: ストリームへの書き込みエラー.\n";
        else
            expectedOutputs.push_back(name + ".bmp");
    }
    std::sort(expectedOutputs.begin(), expectedOutputs.end());
    ExporterLimits limits = kHostileLimits;
    limits.fileSize = 256 * 1024;
    const ExporterRun run = runExporter(args, limits);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, expectedErrors);
    EXPECT_EQ(namesIn(out), expectedOutputs);
    for (const std::string& name : expectedOutputs)
        EXPECT_EQ(problemWithFile(out + "/" + name, Format::Bmp), "") << name;
}

// Root may write into any folder, so as root the exporter runs as nobody, for whom the folder is
// as read-only as its mode says.
TEST_F(WriteFault, AReadOnlyFolderKeepsThePreviousFile)
{
    ExporterLimits limits = kHostileLimits;
    limits.asNobody = canRunAsNobody();
    if (geteuid() == 0 && !limits.asNobody)
        GTEST_SKIP() << "root may write into a read-only folder and cannot become nobody here";
    for (const Format format : kFormats)
        writeBytes(target(format), kPrevious);
    ASSERT_EQ(chmod(out.c_str(), 0555), 0);
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        expectFailure(target(format), "ファイル " + target(format) + " を作成できません.", limits);
        EXPECT_EQ(readBytes(target(format)), kPrevious);
    }
    EXPECT_EQ(namesIn(out), (Names{"strip.bmp", "strip.jpg", "strip.png", "strip.svg"}));
}

// In a sticky folder another user's file may be writable and still not be replaced (the rename
// fails with EPERM): a file that cannot be created, not a write error.
TEST_F(WriteFault, AnotherUsersFileInAStickyFolderIsNotReplaced)
{
    ExporterLimits limits = kHostileLimits;
    limits.asNobody = canRunAsNobody();
    if (!limits.asNobody)
        GTEST_SKIP() << "needs root that can become nobody, for a file of another user's";
    const std::string sticky = out + "/sticky";
    ASSERT_EQ(mkdir(sticky.c_str(), 0755), 0);
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        const std::string path = sticky + "/strip." + extensionOf(format);
        writeBytes(path, kPrevious);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        expectFailure(path, "ファイル " + path + " を作成できません.", limits);
        EXPECT_EQ(readBytes(path), kPrevious);
    }
    EXPECT_EQ(namesIn(sticky), (Names{"strip.bmp", "strip.jpg", "strip.png", "strip.svg"}));
}

TEST_F(WriteFault, AMissingFolderIsNotMade)
{
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        const std::string path = out + "/missing/strip." + extensionOf(format);
        expectFailure(path, "ファイル " + path + " を作成できません.");
        EXPECT_EQ(namesIn(out), Names{});
    }
}

TEST_F(WriteFault, ATargetThatIsAFolderStaysAFolder)
{
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        const std::string path = target(format);
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        writeBytes(path + "/inside", kPrevious);
        expectFailure(path, "ファイル " + path + " を作成できません.");
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(namesIn(path), Names{"inside"});
        EXPECT_EQ(readBytes(path + "/inside"), kPrevious);
    }
    EXPECT_EQ(namesIn(out), (Names{"strip.bmp", "strip.jpg", "strip.png", "strip.svg"}));
}

// A strip wider than 65500 pixels: JPEG refuses it with error 40, the other formats write it.
TEST_F(WriteFault, TheJpegSizeErrorKeepsThePreviousFile)
{
    writeInput(uniformProject(1, [] {
        Tile t = kHostileTile;
        t.text = std::string(4500, 'W');
        return t;
    }()));
    writeBytes(target(Format::Jpeg), kPrevious);
    expectFailure(target(Format::Jpeg), "JPEG エラー #40.");
    EXPECT_EQ(readBytes(target(Format::Jpeg)), kPrevious);
    EXPECT_EQ(namesIn(out), Names{"strip.jpg"});

    const ExporterRun png = runExporter({input, target(Format::Png)}, kHostileLimits);
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(problemWithFile(target(Format::Png), Format::Png), "");
    const ExporterRun svg = runExporter({input, target(Format::Svg)}, kHostileLimits);
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    std::smatch width;
    const std::string document = readBytes(target(Format::Svg));
    ASSERT_TRUE(std::regex_search(document, width, std::regex("<svg [^>]*width=\"([0-9]+)\"")));
    EXPECT_GT(std::stoi(width[1]), 65500);
}

} // namespace
} // namespace pelvoran::hostile
