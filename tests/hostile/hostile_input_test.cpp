// Hostile project files through the exporter, each run as a process under a time and a memory
// limit in every format: it ends with exit 0 and a whole file, or with exit 1, one of the
// system's messages and no file at all. Never a crash, a hang or a broken file.
#include "child_process.h"
#include "output_check.h"
#include "project_bytes.h"
#include "system_messages.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoran::hostile {
namespace {

enum class Result {
    Written,    // a whole file of the format
    EmptyImage, // the strip has no pixels: raster files of 0 bytes, an SVG without elements' pixels
    Refused,    // exit 1 with `message`, no file
};

struct Expected {
    Result result = Result::Written;
    std::string message;        // for Refused; "%IN" stands for the input's path
    bool messageIsPrefix = false; // the rest holds sizes that follow from the font's metrics
};

struct HostileCase {
    std::string name;
    std::function<void(const std::string& input)> makeInput;
    Expected expected;
    std::optional<Expected> jpeg; // when JPEG differs: an image wider or higher than 65500 pixels
};

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::function<void(const std::string&)> bytes(std::function<std::string()> make)
{
    return [make](const std::string& path) { writeFile(path, make()); };
}

const Expected kWritten{Result::Written, {}};
const Expected kEmptyImage{Result::EmptyImage, {}};
Expected refused(std::string message) { return {Result::Refused, std::move(message)}; }
Expected refusedAsTooLarge() { return {Result::Refused, "画像が大きすぎて描画できません (", true}; }
const Expected kJpegTooWide = refused("JPEG エラー #40.");
const Expected kCannotOpenInput = refused("ファイル %IN は開けません.");

TileItems tile(std::function<void(TileItems&)> change)
{
    TileItems t;
    change(t);
    return t;
}

std::string fiftyMegabytes(const std::string& unit)
{
    std::string s;
    s.reserve(50u << 20);
    while (s.size() < (50u << 20))
        s += unit;
    return s;
}

const std::vector<HostileCase>& hostileCases()
{
    static const std::vector<HostileCase> cases = {
        // Heights: handed to the font as they are; what the font engine cannot hold is refused.
        {"Height0", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "0"; })); }), kWritten},
        {"HeightMinus5", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "-5"; })); }), kWritten},
        {"HeightInt32Max", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "2147483647"; })); }), kWritten},
        {"HeightInt32Min", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "-2147483648"; })); }), kWritten},
        // A glyph too large for the glyph cache is drawn from its outline, clipped to the surface.
        {"HeightOf2667Pixels", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "2000"; })); }),
         kWritten},
        {"HeightPastTheFontLimit", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.height = "30000"; })); }),
         refused("文字の大きさ 40000 ピクセルは描画できません.")},
        {"TextWiderThanTheSurfaceLimit",
         bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = std::string(8389, 'W'); t.height = "12000"; })); }),
         refused("画像が大きすぎて描画できません (67112012 x 17223)")},
        {"TextWiderThan2To31Pixels",
         bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = std::string(140000, 'W'); t.height = "24000"; })); }),
         refused("文字列の幅が大きすぎて描画できません.")},
        // Scale, margins, frame widths and corners: used unchecked, with 32-bit wrap-around.
        {"ScalePercent0", bytes([] { return withSettings("6", "3", "25", "0"); }), kWritten},
        {"ScalePercentMinus100", bytes([] { return withSettings("6", "3", "25", "-100"); }), kWritten},
        {"ScalePercentInt32Max", bytes([] { return withSettings("6", "3", "25", "2147483647"); }), kWritten},
        {"MarginMinus50", bytes([] { return withSettings("-50", "3", "25", "100"); }), kEmptyImage},
        {"MarginInt32Min", bytes([] { return withSettings("-2147483648", "3", "25", "100"); }), kWritten},
        {"MarginInt32Max", bytes([] { return withSettings("2147483647", "3", "25", "100"); }), kWritten},
        {"MarginHugeWithoutWrap", bytes([] { return withSettings("20000000", "3", "25", "100"); }), refusedAsTooLarge()},
        {"FrameWidthMinus20", bytes([] { return withSettings("6", "-20", "25", "100"); }), kWritten},
        {"FrameWidthInt32Min", bytes([] { return withSettings("6", "-2147483648", "25", "100"); }), kWritten},
        {"FrameWidthInt32Max", bytes([] { return withSettings("6", "2147483647", "25", "100"); }), kWritten},
        {"FrameWidthHugeWithoutWrap", bytes([] { return withSettings("6", "20000000", "25", "100"); }), kWritten},
        {"CornerPercentInt32Max",
         bytes([] { return withSettings("6", "3", "2147483647", "100", tile([](TileItems& t) { t.shape = "1"; })); }), kWritten},
        {"CornerPercentHugeWithoutWrap",
         bytes([] { return withSettings("6", "3", "20000000", "100", tile([](TileItems& t) { t.shape = "1"; })); }), kWritten},
        // Counts and lengths.
        // Small characters and thin frames keep these strips to a few megapixels, wide enough
        // for the JPEG size error, so that the sanitized run stays short.
        {"HundredThousandTiles",
         bytes([] { return uniformProject(100000, tile([](TileItems& t) { t.height = "8"; }), "SE1.00,1,1,25,100,16777215"); }),
         kWritten, kJpegTooWide},
        {"TextOf20000Characters",
         bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = std::string(20000, 'A'); t.height = "8"; })); }),
         kWritten, kJpegTooWide},
        {"TextOf20000JapaneseCharacters",
         bytes([] {
             std::string yama;
             for (int i = 0; i < 20000; ++i)
                 yama += "\x8E\x52"; // 山 in CP932
             return uniformProject(1, tile([&](TileItems& t) { t.text = yama; t.height = "8"; }));
         }),
         kWritten, kJpegTooWide},
        {"SettingsLineOf10000Items", bytes([] { return uniformProject(1, {}, kDefaultSettings + "," + repeated("7", 9994)); }), kWritten},
        // Bytes that are not CP932 text.
        {"BytesThatCp932DoesNotMap", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = "\x85\x40\xA0\xFD\xFE\xFF\x80"; })); }),
         kWritten},
        {"LoneLeadByteAtTheEndOfAText", bytes([] { return uniformProject(2, tile([](TileItems& t) { t.text = "A\x81"; })); }), kWritten},
        {"LoneLeadByteAtTheEndOfTheFile",
         bytes([] { std::string f = uniformProject(1); f.resize(f.size() - 2); return f + "\x81"; }), kWritten},
        {"LeadByteBeforeAComma", bytes([] { return uniformProject(3, tile([](TileItems& t) { t.text = "\x81"; })); }), kWritten},
        {"ControlCharactersInTexts", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = "\"\x01\x08\x0B\x1F<&>\""; })); }),
         kWritten},
        // Lists of different lengths.
        {"ShorterHeightList",
         bytes([] { return lineFile({kHeaderLine, kDefaultSettings, "A,B,C", "30,30", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "3,3,3"}); }),
         refused("リストのインデックスが範囲を超えています (2)")},
        {"ShorterShapeList",
         bytes([] { return lineFile({kHeaderLine, kDefaultSettings, "A,B", "30,30", "0,0", "0,0", "0,0", "0,0", "0", "3,3"}); }),
         refused("リストのインデックスが範囲を超えています (1)")},
        {"EmptyColorLists", bytes([] { return lineFile({kHeaderLine, kDefaultSettings, "A", "30", "0", "", "", "", "0", "3"}); }),
         refused("リストのインデックスが範囲を超えています (0)")},
        {"LongerListsThanTexts",
         bytes([] { return lineFile({kHeaderLine, kDefaultSettings, "A", "30,1,2", "0,0", "0,0", "0,0", "0,0,0,0", "0,9", "3,3"}); }),
         kWritten},
        {"NotAnIntegerHeight", bytes([] { return uniformProject(2, tile([](TileItems& t) { t.height = "$"; })); }),
         refused("'$' は整数ではありません.")},
        // Whole files.
        {"FileOf50MegabytesOfExtraLines", bytes([] { return uniformProject(2) + fiftyMegabytes("1234567,89\r\n"); }), kWritten},
        {"FileOf50MegabytesInOneText", bytes([] { return uniformProject(1, tile([](TileItems& t) { t.text = fiftyMegabytes("A"); })); }),
         refused("画像が大きすぎて描画できません (1048576012 x 55)")},
        {"FileOf50MegabytesWithoutLineEnds", bytes([] { return fiftyMegabytes("Pelvoran SE,"); }),
         refused("リストのインデックスが範囲を超えています (1)")},
        {"NulAtTheStart", bytes([] { return std::string(1, '\0') + uniformProject(1); }), refused("リストのインデックスが範囲を超えています (1)")},
        {"NulInsideTheListLines",
         bytes([] { std::string f = uniformProject(1); f.insert(f.find("\r\n0\r\n") + 2, 1, '\0'); return f; }),
         refused("リストのインデックスが範囲を超えています (4)")},
        {"NulAfterTheLastLine", bytes([] { return uniformProject(1) + std::string(1000, '\0') + "garbage"; }), kWritten},
        {"RandomBytes",
         bytes([] {
             std::string s(1 << 20, '\0');
             std::uint32_t x = 12345;
             for (char& c : s)
                 c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             return s;
         }),
         refused("ファイルが正しくありません。")},
        {"ByteOrderMark", bytes([] { return "\xEF\xBB\xBF" + uniformProject(1); }), refused("ファイルが正しくありません。")},
        {"EmptyFile", bytes([] { return std::string(); }), refused("リストのインデックスが範囲を超えています (1)")},
        // Inputs that are no regular file.
        {"InputIsADirectory", [](const std::string& path) { QDir().mkpath(QString::fromStdString(path)); }, kCannotOpenInput},
        {"InputIsANamedPipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, kCannotOpenInput},
        {"InputIsAnEndlessDevice", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, kCannotOpenInput},
        // Larger than any project file: refused by its size before it is read (sparse, so quick
        // to make; read, its leading project would load).
        {"FileLargerThanAnyProject",
         [](const std::string& path) {
             writeFile(path, uniformProject(1));
             ASSERT_EQ(truncate(path.c_str(), (off_t{256} << 20) + 1), 0);
         },
         refused("ファイル %IN は大きすぎて開けません.")},
    };
    return cases;
}

constexpr Format kFormats[] = {Format::Bmp, Format::Png, Format::Jpeg, Format::Svg};

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsWithAWholeFileOrTheSystemsMessageAndNoFile)
{
    const HostileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string input = dir.filePath("input.pvd").toStdString();
    c.makeInput(input);
    const QDir outputs(dir.filePath("out"));
    ASSERT_TRUE(QDir().mkpath(outputs.path()));

    ChildLimits limits;
    limits.seconds = childIsSanitized() ? 600 : 120;
    for (const Format format : kFormats) {
        SCOPED_TRACE(extensionOf(format));
        const Expected& expected = format == Format::Jpeg && c.jpeg ? *c.jpeg : c.expected;
        const std::string output = outputs.filePath(QStringLiteral("strip.") + extensionOf(format)).toStdString();
        const ChildOutcome run = runExporter({input, output}, limits);

        ASSERT_FALSE(run.timedOut) << "no end within " << limits.seconds << " s";
        ASSERT_EQ(run.signal, 0) << "killed by a signal; standard error:\n" << run.err;
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        const QStringList written = outputs.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (run.exitCode == 0) {
            EXPECT_EQ(run.err, "");
            ASSERT_EQ(written, QStringList{QStringLiteral("strip.") + extensionOf(format)}) << "a temporary stayed behind";
            if (expected.result == Result::EmptyImage && format != Format::Svg)
                EXPECT_EQ(QFileInfo(QString::fromStdString(output)).size(), 0);
            else
                EXPECT_EQ(problemWithFile(output, format), "");
        } else {
            EXPECT_TRUE(isOneSystemMessage(run.err)) << run.err;
            EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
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
        QDir(outputs).removeRecursively();
        QDir().mkpath(outputs.path());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(hostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
} // namespace pelvoran::hostile
