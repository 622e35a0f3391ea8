// Hostile project files through the exporter, each run as a process under a time and a memory
// limit in every format: it ends with exit 0 and a whole file, or with exit 1, one of the
// system's messages and no file at all. Never a crash, a hang or a broken file.
#include "hostile_defaults.h"
#include "output_check.h"
#include "project_bytes.h"
#include "scratch_folder.h"
#include "system_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

using namespace pelvoran::test;


// Written and EmptyImage both mean exit 0 and a file on disk. For an SVG, EmptyImage is checked
// just like Written: the 0 bytes and the warning are expected of raster files alone.
enum class Result {
    Written,    // a whole file of the format
    EmptyImage, // the strip has no pixels: raster files of 0 bytes, an SVG without elements' pixels
    Refused,    // exit 1 with `message`, no file
};

// `message` is compared for Refused alone and is written without its closing newline, which the
// comparison adds. With `messageIsPrefix` set, standard error need only begin with it.
struct Expected {
    Result result = Result::Written;
    std::string message;        // for Refused; "%IN" stands for the input's path
    bool messageIsPrefix = false; // the rest holds sizes that follow from the font's metrics
};

// One row of the table. `makeInput` gets a path where nothing exists yet and has to put something
// there: a file, a folder, a pipe or a link. `expected` holds for every format unless `jpeg` is
// set, which then replaces it in the JPEG run.
struct HostileCase {
    std::string name;
    std::function<void(const std::string& input)> makeInput;
    Expected expected;
    std::optional<Expected> jpeg; // when JPEG differs: an image wider or higher than 65500 pixels
};

// Wraps a content maker as a `makeInput`. `make` is called when the test runs, not when the table
// is built, so the table never holds the 50 MB contents in memory side by side.
std::function<void(const std::string&)> bytes(std::function<std::string()> make)
{
    return [make](const std::string& path) { writeBytes(path, make()); };
}

const Expected kWritten{Result::Written, {}};
const Expected kEmptyImage{Result::EmptyImage, {}};
Expected refused(std::string message) { return {Result::Refused, std::move(message)}; }
// Ends at the opening parenthesis, before the width and height. A case that knows its sizes, like
// 67112012 x 17223, spells out the whole message with refused() instead.
Expected refusedAsTooLarge() { return {Result::Refused, "画像が大きすぎて描画できません (", true}; }
const Expected kJpegTooWide = refused("JPEG エラー #40.");
const Expected kCannotOpenInput = refused("ファイル %IN は開けません.");

// Builds a tile that differs from kHostileTile in what `change` sets, so that a case names just
// what is hostile about it. The shared tile is copied and stays as it is.
Tile tile(std::function<void(Tile&)> change)
{
    Tile t = kHostileTile;
    change(t);
    return t;
}

// Repeats `unit` up to at least 50 MiB, 52428800 bytes. `unit` must not be empty, or the loop
// would never end.
std::string fiftyMegabytes(const std::string& unit)
{
    std::string s;
    s.reserve(50u << 20);
    // Whole units are appended, so the end may lie a little past the mark: the 12 bytes of
    // "Pelvoran SE," stop after 4369067 units at 52428804 bytes, while "A" stops at exactly
    // 52428800.
    while (s.size() < (50u << 20))
        s += unit;
    return s;
}

const std::vector<HostileCase>& hostileCases()
{
    static const std::vector<HostileCase> cases = {
        // Heights: handed to the font as they are; what the font engine cannot hold is refused.
        {"Height0", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "0"; })); }), kWritten},
        {"HeightMinus5", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "-5"; })); }), kWritten},
        {"HeightInt32Max", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "2147483647"; })); }), kWritten},
        {"HeightInt32Min", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "-2147483648"; })); }), kWritten},
        // A glyph too large for the glyph cache is drawn from its outline, clipped to the surface.
        {"HeightOf2667Pixels", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "2000"; })); }),
         kWritten},
        {"HeightPastTheFontLimit", bytes([] { return uniformProject(1, tile([](Tile& t) { t.height = "30000"; })); }),
         refused("文字の大きさ 40000 ピクセルは描画できません.")},
        {"TextWiderThanTheSurfaceLimit",
         bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = std::string(8389, 'W'); t.height = "12000"; })); }),
         refused("画像が大きすぎて描画できません (67112012 x 17223)")},
        {"TextWiderThan2To31Pixels",
         bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = std::string(140000, 'W'); t.height = "24000"; })); }),
         refused("文字列の幅が大きすぎて描画できません.")},
        // Scale, margins, frame widths and corners: used unchecked, with 32-bit wrap-around.
        {"ScalePercent0", bytes([] { return withSettings("6", "3", "25", "0", kHostileTile); }), kWritten},
        {"ScalePercentMinus100", bytes([] { return withSettings("6", "3", "25", "-100", kHostileTile); }), kWritten},
        {"ScalePercentInt32Max", bytes([] { return withSettings("6", "3", "25", "2147483647", kHostileTile); }), kWritten},
        {"MarginMinus50", bytes([] { return withSettings("-50", "3", "25", "100", kHostileTile); }), kEmptyImage},
        {"MarginInt32Min", bytes([] { return withSettings("-2147483648", "3", "25", "100", kHostileTile); }), kWritten},
        {"MarginInt32Max", bytes([] { return withSettings("2147483647", "3", "25", "100", kHostileTile); }), kWritten},
        {"MarginHugeWithoutWrap", bytes([] { return withSettings("20000000", "3", "25", "100", kHostileTile); }), refusedAsTooLarge()},
        {"FrameWidthMinus20", bytes([] { return withSettings("6", "-20", "25", "100", kHostileTile); }), kWritten},
        {"FrameWidthInt32Min", bytes([] { return withSettings("6", "-2147483648", "25", "100", kHostileTile); }), kWritten},
        {"FrameWidthInt32Max", bytes([] { return withSettings("6", "2147483647", "25", "100", kHostileTile); }), kWritten},
        {"FrameWidthHugeWithoutWrap", bytes([] { return withSettings("6", "20000000", "25", "100", kHostileTile); }), kWritten},
        {"CornerPercentInt32Max",
         bytes([] { return withSettings("6", "3", "2147483647", "100", tile([](Tile& t) { t.shape = "1"; })); }), kWritten},
        {"CornerPercentHugeWithoutWrap",
         bytes([] { return withSettings("6", "3", "20000000", "100", tile([](Tile& t) { t.shape = "1"; })); }), kWritten},
        // Counts and lengths.
        // Small characters and thin frames keep these strips to a few megapixels, wide enough
        // for the JPEG size error, so that the sanitized run stays short.
        {"HundredThousandTiles",
         bytes([] { return uniformProject(100000, tile([](Tile& t) { t.height = "8"; }), "SE1.00,1,1,25,100,16777215"); }),
         kWritten, kJpegTooWide},
        {"TextOf20000Characters",
         bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = std::string(20000, 'A'); t.height = "8"; })); }),
         kWritten, kJpegTooWide},
        {"TextOf20000JapaneseCharacters",
         bytes([] {
             std::string yama;
             for (int i = 0; i < 20000; ++i)
                 yama += "\x8E\x52"; // 山 in CP932
             return uniformProject(1, tile([&](Tile& t) { t.text = yama; t.height = "8"; }));
         }),
         kWritten, kJpegTooWide},
        {"SettingsLineOf10000Items", bytes([] { return uniformProject(1, kHostileTile, kDefaultSettings + "," + repeated("7", 9994)); }), kWritten},
        // Bytes that are not CP932 text.
        {"BytesThatCp932DoesNotMap", bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = "\x85\x40\xA0\xFD\xFE\xFF\x80"; })); }),
         kWritten},
        {"LoneLeadByteAtTheEndOfAText", bytes([] { return uniformProject(2, tile([](Tile& t) { t.text = "A\x81"; })); }), kWritten},
        {"LoneLeadByteAtTheEndOfTheFile",
         bytes([] { std::string f = uniformProject(1, kHostileTile); f.resize(f.size() - 2); return f + "\x81"; }), kWritten},
        {"LeadByteBeforeAComma", bytes([] { return uniformProject(3, tile([](Tile& t) { t.text = "\x81"; })); }), kWritten},
        {"ControlCharactersInTexts", bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = "\"\x01\x08\x0B\x1F<&>\""; })); }),
         kWritten},
        // Lists of different lengths.
        {"ShorterHeightList",
         bytes([] { return lineFile({kProjectHeader, kDefaultSettings, "A,B,C", "30,30", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "3,3,3"}); }),
         refused("リストのインデックスが範囲を超えています (2)")},
        {"ShorterShapeList",
         bytes([] { return lineFile({kProjectHeader, kDefaultSettings, "A,B", "30,30", "0,0", "0,0", "0,0", "0,0", "0", "3,3"}); }),
         refused("リストのインデックスが範囲を超えています (1)")},
        {"EmptyColorLists", bytes([] { return lineFile({kProjectHeader, kDefaultSettings, "A", "30", "0", "", "", "", "0", "3"}); }),
         refused("リストのインデックスが範囲を超えています (0)")},
        {"LongerListsThanTexts",
         bytes([] { return lineFile({kProjectHeader, kDefaultSettings, "A", "30,1,2", "0,0", "0,0", "0,0", "0,0,0,0", "0,9", "3,3"}); }),
         kWritten},
        {"NotAnIntegerHeight", bytes([] { return uniformProject(2, tile([](Tile& t) { t.height = "$"; })); }),
         refused("'$' は整数ではありません.")},
        // Whole files.
        {"FileOf50MegabytesOfExtraLines", bytes([] { return uniformProject(2, kHostileTile) + fiftyMegabytes("1234567,89\r\n"); }), kWritten},
        {"FileOf50MegabytesInOneText", bytes([] { return uniformProject(1, tile([](Tile& t) { t.text = fiftyMegabytes("A"); })); }),
         refused("画像が大きすぎて描画できません (1048576012 x 55)")},
        {"FileOf50MegabytesWithoutLineEnds", bytes([] { return fiftyMegabytes("Pelvoran SE,"); }),
         refused("リストのインデックスが範囲を超えています (1)")},
        {"NulAtTheStart", bytes([] { return std::string(1, '\0') + uniformProject(1, kHostileTile); }), refused("リストのインデックスが範囲を超えています (1)")},
        {"NulInsideTheListLines",
         bytes([] { std::string f = uniformProject(1, kHostileTile); f.insert(f.find("\r\n0\r\n") + 2, 1, '\0'); return f; }),
         refused("リストのインデックスが範囲を超えています (4)")},
        {"NulAfterTheLastLine", bytes([] { return uniformProject(1, kHostileTile) + std::string(1000, '\0') + "garbage"; }), kWritten},
        {"RandomBytes",
         bytes([] {
             std::string s(1 << 20, '\0');
             std::uint32_t x = 12345;
             for (char& c : s)
                 c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             return s;
         }),
         refused("ファイルが正しくありません。")},
        {"ByteOrderMark", bytes([] { return "\xEF\xBB\xBF" + uniformProject(1, kHostileTile); }), refused("ファイルが正しくありません。")},
        {"EmptyFile", bytes([] { return std::string(); }), refused("リストのインデックスが範囲を超えています (1)")},
        // Inputs that are no regular file.
        {"InputIsADirectory", [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); }, kCannotOpenInput},
        // A stream named on the command line is read once, whole, as cat reads it: an endless
        // device is refused at the size limit of files (a FIFO is a test of its own below).
        {"InputIsAnEndlessDevice", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         refused("ファイル %IN は大きすぎて開けません.")},
        // Larger than any project file: refused by its size before it is read (sparse, so quick
        // to make; read, its leading project would load).
        {"FileLargerThanAnyProject",
         [](const std::string& path) {
             writeBytes(path, uniformProject(1, kHostileTile));
             ASSERT_EQ(truncate(path.c_str(), (off_t{256} << 20) + 1), 0);
         },
         refused("ファイル %IN は大きすぎて開けません.")},
    };
    return cases;
}

const std::vector<Format> kFormats = everyFormat();

// Replaces the first occurrence only. A text without `from` comes back unchanged, so messages
// without %IN can pass through here as well.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsWithAWholeFileOrTheSystemsMessageAndNoFile)
{
    const HostileCase& c = GetParam();
    ScratchFolder dir;
    const std::string input = dir.path("input.pvd");
    c.makeInput(input);
    const std::string outputs = dir.path("out");
    ASSERT_TRUE(std::filesystem::create_directory(outputs));

    const ExporterLimits& limits = kHostileLimits;
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        const Expected& expected = format == Format::Jpeg && c.jpeg ? *c.jpeg : c.expected;
        const std::string output = outputs + "/strip." + extensionOf(format);
        const ExporterRun run = runExporter({input, output}, limits);

        ASSERT_FALSE(run.timedOut) << "no end within " << limits.seconds << " s";
        ASSERT_EQ(run.signal, 0) << "killed by a signal; standard error:\n" << run.err;
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        const Names written = namesIn(outputs);
        if (run.exitCode == 0) {
            // A strip without pixels is written all the same, with a warning.
            const bool empty = expected.result == Result::EmptyImage && format != Format::Svg;
            EXPECT_EQ(run.err, empty ? "pelvoran-export: 警告: 画像に画素がないため、" + output + " は 0 バイトのファイルになります\n"
                                     : "");
            ASSERT_EQ(written, Names{std::string("strip.") + extensionOf(format)}) << "a temporary stayed behind";
            if (expected.result == Result::EmptyImage && format != Format::Svg)
                EXPECT_EQ(std::filesystem::file_size(output), 0u);
            else
                EXPECT_EQ(problemWithFile(output, format), "");
        } else {
            EXPECT_TRUE(isOneSystemMessage(run.err)) << run.err;
            EXPECT_EQ(written, Names{});
        }

        // The outcome this input has.
        if (expected.result == Result::Refused) {
            EXPECT_EQ(run.exitCode, 1);
            const std::string message = replaced(expected.message, "%IN", input);
            if (expected.messageIsPrefix)
                EXPECT_TRUE(run.err.starts_with(message)) << run.err;
            else
                EXPECT_EQ(run.err, message + "\n");
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        std::filesystem::remove_all(outputs);
        std::filesystem::create_directory(outputs);
    }
}

// A FIFO named on the command line is read as cat reads it, once its writer comes; the strip is
// written in every format.
TEST(HostileStream, ANamedPipeIsReadOnceWhole)
{
    ScratchFolder dir;
    const std::string input = dir.path("input.pvd");
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        // The writer of one run: its close is the end the run reads to. It waits for the reader
        // without blocking, so that a run that never opens the FIFO cannot hang the test.
        std::thread writer([&] { writeWhenReaderComes(input, uniformProject(1, kHostileTile), kHostileLimits.seconds); });
        const std::string output = dir.path(std::string("strip.") + extensionOf(format));
        const ExporterRun run = runExporter({input, output}, kHostileLimits);
        writer.join();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(problemWithFile(output, format), "");
    }
}

// Each case is named after its row, so GoogleTest needs the row names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(hostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
} // namespace pelvoran::hostile
