#include "document/system_error.h"
#include "files/comma_text.h"
#include "files/line_file.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

// Counts the repaints and the steps that the window would show.
class CountingPreview final : public PreviewSteps {
public:
    int repaints = 0;
    void showBusyIndicator() override {}
    void hideBusyIndicator() override {}
    void paintBackgroundAndLabel() override {}
    void copyResult(const DrawingSurface&, const PixelRect&) override {}
    void paintPreview() override { ++repaints; }
};

struct OpenRecord {
    int invalidMessages = 0;
    int textBoxClears = 0;
};

std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

const std::string kHeader = "Pelvoran SE";
const std::string kDefaultSettings = "SE1.00,6,3,25,100,16777215";

// A workspace whose settings and tiles differ from the reset ones, to see what a load leaves.
Workspace changedWorkspace()
{
    Workspace ws;
    ws.settings = {"9", "9", "9", "9", 255};
    addTiles(ws.document, {{"old"}});
    ws.Modified = true;
    return ws;
}

struct Opened {
    OpenRecord record;
    std::string error; // the SystemError's message, "" when none
};

Opened open(Workspace& ws, const std::string& path, CountingPreview& preview)
{
    Opened result;
    const OpenProjectSteps steps{[&] { ++result.record.invalidMessages; }, [&] { ++result.record.textBoxClears; }};
    try {
        openProject(ws, path, preview, steps);
    } catch (const SystemError& e) {
        result.error = e.what();
    }
    return result;
}

Opened openBytes(Workspace& ws, const std::string& bytes)
{
    ScratchDir dir;
    const std::string path = dir.path("project.pvd");
    writeBytes(path, bytes);
    CountingPreview preview;
    return open(ws, path, preview);
}

void expectNoTiles(const TileDocument& document)
{
    for (const StringList* list : document.attributeLists())
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(document.displayList.empty());
}

TEST(ProjectFile, SavesTheExampleByteForByte)
{
    Workspace ws;
    addTiles(ws.document, {
                              {"A", "30", "0", "10485760", "16777215", "10485760", "0", "3"},
                              {"x y", "24", "-1", "255", "65535", "0", "1", "2"},
                              {cp932("山"), "30", "0", "0", "16777215", "0", "2", "1"},
                          });
    ws.Modified = true;
    ScratchDir dir;
    const std::string path = dir.path("example.pvd");
    saveProject(ws.document, ws.settings, path);
    EXPECT_EQ(readBytes(path), crlf({kHeader, kDefaultSettings, "A,\"x y\"," + cp932("山"), "30,24,30", "0,-1,0",
                                     "10485760,255,0", "16777215,65535,16777215", "10485760,0,0", "0,1,2", "3,2,1"}));
    EXPECT_TRUE(ws.Modified) << "the window clears it after a completed save";
}

TEST(ProjectFile, ADocumentWithoutTilesSavesEightEmptyLinesAndLoadsBack)
{
    Workspace saved;
    ScratchDir dir;
    const std::string path = dir.path("empty.pvd");
    saveProject(saved.document, saved.settings, path);
    EXPECT_EQ(readBytes(path), crlf({kHeader, kDefaultSettings, "", "", "", "", "", "", "", ""}));

    Workspace ws = changedWorkspace();
    CountingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "");
    expectNoTiles(ws.document);
    EXPECT_EQ(ws.settings, DocumentSettings{});
    EXPECT_FALSE(ws.Modified);
}

TEST(ProjectFile, HostileTileTextsComeBackUnchanged)
{
    const std::vector<std::string> texts = {
        "a,b", " lead", "trail ", " both ", "in side", "\"", "say \"hi\"", "\t", "a\tb", "", "",
        cp932("山"), cp932("表示"), cp932("ソ"), cp932("予定表"), "\"abc", ",", "x,\"y\", z",
    };
    Workspace saved;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Tile tile{texts[i]};
        tile.height = std::to_string(10 + i);
        tile.invert = i % 2 ? "-1" : "0";
        tile.shape = std::to_string(i % 4);
        tile.vAlign = std::to_string(1 + i % 3);
        tile.fillColor = std::to_string(i * 1000);
        addTiles(saved.document, {tile});
    }
    saved.settings = {" 7", "2", "30", "50", 65280};
    ScratchDir dir;
    const std::string path = dir.path("hostile.pvd");
    saveProject(saved.document, saved.settings, path);

    Workspace ws = changedWorkspace();
    CountingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.record.invalidMessages, 0);
    EXPECT_EQ(opened.record.textBoxClears, 1);
    for (std::size_t l = 0; l < 8; ++l)
        EXPECT_EQ(*ws.document.attributeLists()[l], *saved.document.attributeLists()[l]) << "list " << l;
    EXPECT_EQ(ws.document.displayList.items(), texts) << "display entries are the bare texts";
    EXPECT_EQ(ws.settings, (DocumentSettings{"7", "2", "30", "50", 65280}));
    EXPECT_FALSE(ws.Modified);
    EXPECT_GT(ws.renderer.ImageWidth(), 0) << "the load renders";
    EXPECT_EQ(preview.repaints, 2) << "the reset and the load each repaint";
}

TEST(ProjectFile, SettingsAreNormalisedWithTheirFallbacks)
{
    struct Case {
        std::string line;
        DocumentSettings settings;
    };
    const Case cases[] = {
        {"SE1.00,\" 7\",\"$10\",0x1E,-5,255", {"7", "16", "30", "-5", 255}},
        {"SE1.00,abc,\"7 \",,2147483648,x", {"6", "3", "25", "100", kWhite}},
        {"SE1.00,1,2,3,4,-1,extra,items", {"1", "2", "3", "4", -1}},
        {"  SE1.00  ,  8  , 9,10,11,$FF", {"8", "9", "10", "11", 255}},
    };
    for (const Case& c : cases) {
        Workspace ws = changedWorkspace();
        const Opened opened = openBytes(ws, crlf({kHeader, c.line, "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(opened.error, "") << c.line;
        EXPECT_EQ(ws.settings, c.settings) << c.line;
    }
}

TEST(ProjectFile, SettingsBoxesAreSavedUnchanged)
{
    Workspace ws;
    ws.settings = {" 7", "abc", "", "$10", 16711680};
    ScratchDir dir;
    const std::string path = dir.path("settings.pvd");
    saveProject(ws.document, ws.settings, path);
    EXPECT_EQ(splitLines(readBytes(path)).at(1), "SE1.00,\" 7\",abc,,$10,16711680");
}

TEST(ProjectFile, EveryLineEndLoadsAlike)
{
    const std::vector<std::string> lines = {kHeader, kDefaultSettings, "a,b", "30,30", "0,0", "0,0", "0,0", "0,0", "0,0", "1,1"};
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        Workspace ws;
        const Opened opened = openBytes(ws, bytes);
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(ws.document.TextList, (StringList{"a", "b"}));
        EXPECT_EQ(ws.document.VAlignList, (StringList{"1", "1"}));
    }
}

// A file that fails validation shows the message once, and the reset document is rendered.
TEST(ProjectFile, ValidationFailures)
{
    const std::string rest = crlf({"a", "30", "0", "0", "0", "0", "0", "3"});
    const std::string files[] = {
        "\xEF\xBB\xBF" + crlf({kHeader, kDefaultSettings}) + rest,
        crlf({kHeader + " ", kDefaultSettings}) + rest,
        crlf({"pelvoran se", kDefaultSettings}) + rest,
        crlf({kHeader, "\" SE1.00\",6,3,25,100,16777215"}) + rest,
        crlf({kHeader, "SE1.01,6,3,25,100,16777215"}) + rest,
        crlf({kHeader, "se1.00"}) + rest,
        crlf({"Pelvoran", ""}) + rest, // a wrong header is told before the empty settings line
    };
    for (const std::string& bytes : files) {
        Workspace ws = changedWorkspace();
        const Opened opened = openBytes(ws, bytes);
        EXPECT_EQ(opened.error, "") << bytes;
        EXPECT_EQ(opened.record.invalidMessages, 1) << bytes;
        EXPECT_EQ(opened.record.textBoxClears, 0) << bytes;
        expectNoTiles(ws.document);
        EXPECT_EQ(ws.settings, DocumentSettings{});
        EXPECT_FALSE(ws.Modified);
    }
}

TEST(ProjectFile, TheFormatTagWithBlanksOutsideQuotesPasses)
{
    Workspace ws;
    const Opened opened = openBytes(ws, crlf({kHeader, "   SE1.00,6,3,25,100,16777215", "a", "30", "0", "0", "0", "0", "0", "3"}));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.record.invalidMessages, 0);
    EXPECT_EQ(ws.document.TextList, StringList{"a"});
}

// Each failure that ends the load, with its message and what remains: the settings read before
// the failure, and no tiles (all nine lists empty, so the document stays consistent).
TEST(ProjectFile, LoadFailuresAndWhatRemains)
{
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
        DocumentSettings settings;
    };
    const std::string list = "a,b";
    const Case cases[] = {
        {"empty file", "", "リストのインデックスが範囲を超えています (1)", {}},
        {"one line", crlf({"anything"}), "リストのインデックスが範囲を超えています (1)", {}},
        {"empty settings", crlf({kHeader, ""}) + crlf({list}), "リストのインデックスが範囲を超えています (0)", {}},
        {"blank settings", crlf({kHeader, "  \t "}) + crlf({list}), "リストのインデックスが範囲を超えています (0)", {}},
        {"tag only", crlf({kHeader, "SE1.00"}) + crlf({list}), "リストのインデックスが範囲を超えています (1)", {}},
        {"three settings", crlf({kHeader, "SE1.00,7,8"}) + crlf({list}), "リストのインデックスが範囲を超えています (3)",
         {"7", "8", "25", "100", kWhite}},
        {"no colour", crlf({kHeader, "SE1.00,7,8,9,10"}), "リストのインデックスが範囲を超えています (5)",
         {"7", "8", "9", "10", kWhite}},
        {"two lines", crlf({kHeader, "SE1.00,7,8,9,10,0"}), "リストのインデックスが範囲を超えています (2)",
         {"7", "8", "9", "10", 0}},
        {"five lines", crlf({kHeader, kDefaultSettings, list, "30,30", "0,0"}),
         "リストのインデックスが範囲を超えています (5)", {}},
        {"nine lines", crlf({kHeader, kDefaultSettings, list, "30,30", "0,0", "0,0", "0,0", "0,0", "0,0"}),
         "リストのインデックスが範囲を超えています (9)", {}},
    };
    for (const Case& c : cases) {
        Workspace ws = changedWorkspace();
        const Opened opened = openBytes(ws, c.bytes);
        EXPECT_EQ(opened.error, c.error) << c.name;
        EXPECT_EQ(opened.record.invalidMessages, 0) << c.name;
        EXPECT_EQ(opened.record.textBoxClears, 0) << c.name;
        expectNoTiles(ws.document);
        EXPECT_EQ(ws.settings, c.settings) << c.name;
        EXPECT_FALSE(ws.Modified) << c.name;
    }
}

TEST(ProjectFile, AMissingFileLeavesTheResetDocument)
{
    Workspace ws = changedWorkspace();
    ScratchDir dir;
    const std::string path = dir.path("missing.pvd");
    CountingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "ファイル " + path + " は開けません");
    expectNoTiles(ws.document);
    EXPECT_EQ(ws.settings, DocumentSettings{});
    EXPECT_FALSE(ws.Modified);
    EXPECT_EQ(preview.repaints, 1) << "only the reset's";
}

// Lists of different lengths or values the renderer cannot read: the load completes as the
// file says, and the render reports the error; the repaint after it is skipped.
TEST(ProjectFile, DamagedListsLoadAndTheRenderReportsThem)
{
    struct Case {
        std::vector<std::string> lists;
        std::string error;
    };
    const Case cases[] = {
        {{"a,b", "30", "0,0", "0,0", "0,0", "0,0", "0,0", "3,3"}, "リストのインデックスが範囲を超えています (1)"},
        {{"a", "abc", "0", "0", "0", "0", "0", "3"}, "'abc' は整数ではありません"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {kHeader, kDefaultSettings};
        lines.insert(lines.end(), c.lists.begin(), c.lists.end());
        ScratchDir dir;
        const std::string path = dir.path("damaged.pvd");
        writeBytes(path, crlf(lines));
        Workspace ws = changedWorkspace();
        CountingPreview preview;
        const Opened opened = open(ws, path, preview);
        EXPECT_EQ(opened.error, c.error);
        EXPECT_EQ(opened.record.textBoxClears, 1);
        EXPECT_EQ(preview.repaints, 1) << "the reset's; the load's is skipped";
        StringList texts;
        FromCommaText(c.lists[0], texts.items());
        EXPECT_EQ(ws.document.TextList, texts);
        EXPECT_EQ(ws.document.displayList, texts);
        EXPECT_FALSE(ws.Modified);
    }
}

TEST(ProjectFile, ExtraLinesAndItemsAreIgnored)
{
    Workspace ws;
    const Opened opened = openBytes(ws, crlf({kHeader, kDefaultSettings + ",more", "a,b,c", "30,30,30", "0,0,0", "0,0,0",
                                              "0,0,0", "0,0,0", "0,0,0", "3,3,3", "line 10", "line 11"}));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(ws.document.tileCount(), 3);
}

// Items beyond the number of tile texts are read but not drawn.
TEST(ProjectFile, LongerListsThanTheTextsRender)
{
    Workspace ws;
    const Opened opened = openBytes(ws, crlf({kHeader, kDefaultSettings, "a", "30,30", "0,0", "0,0", "0,0", "0,0", "0,0", "3,3"}));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(ws.document.tileCount(), 1);
    EXPECT_EQ(ws.document.HeightList.count(), 2);
}

TEST(ProjectFile, AFailedSaveLeavesThePreviousFileAndTheMessage)
{
    ScratchDir dir;
    const std::string path = dir.path("missing folder/p.pvd");
    Workspace ws;
    try {
        saveProject(ws.document, ws.settings, path);
        FAIL() << "no error";
    } catch (const SystemError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + path + " を作成できません");
    }
    EXPECT_TRUE(dir.entries().isEmpty());
}

} // namespace
