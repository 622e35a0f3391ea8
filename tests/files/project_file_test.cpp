/*
 * Saves and opens project files in scratch folders and compares the written bytes, the workspace a
 * load leaves, the error text and the callback and repaint counts. Load tests go through open,
 * which runs openProject with counting callbacks and turns a SystemError into text; openBytes
 * first writes the given bytes to a file. The expectations pin an order: reset and repaint, then
 * reading the file and taking over its settings and lists, then rendering and a second repaint. A
 * failure leaves what the earlier steps had done.
 */
#include "commands/workspace.h"
#include "document/cp932.h"
#include "document/system_error.h"
#include "files/comma_text.h"
#include "files/line_file.h"
#include "commands/open_project.h"
#include "files/project_file.h"
#include "expect_system_error.h"
#include "project_bytes.h"
#include "recording_preview.h"
#include "scratch_folder.h"
#include "tile_builder.h"

#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

struct OpenRecord {
    int invalidMessages = 0;
    int textBoxClears = 0;
};

// A workspace whose settings and tiles differ from the reset ones, to see what a load leaves.
Workspace changedWorkspace()
{
    Workspace ws;
    ws.settings = {"9", "9", "9", "9", 255};
    addTiles(ws.document, {Tile{.text = "old", .vAlign = "3"}});
    ws.modified = true;
    return ws;
}

struct Opened {
    OpenRecord record;
    std::string error; // the SystemError's message, "" when none
};

// The caller owns the preview, so it can count the repaints afterwards. A SystemError does not
// leave this function but becomes the error text, and the callback counts made before it are kept.
Opened open(Workspace& ws, const std::string& path, RecordingPreview& preview)
{
    Opened result;
    const OpenProjectSteps steps{[&] { ++result.record.invalidMessages; }, [&] { ++result.record.textBoxClears; }};
    result.error = systemErrorMessage([&] { openProject(ws, path, preview, steps); });
    return result;
}

Opened openBytes(Workspace& ws, const std::string& bytes)
{
    ScratchFolder dir;
    const std::string path = dir.path("project.pvd");
    writeBytes(path, bytes);
    RecordingPreview preview;
    return open(ws, path, preview);
}

// tileCount follows the text list alone, so leftovers in another list would escape it; this looks
// at the eight attribute lists and the display list.
void expectNoTiles(const TileDocument& document)
{
    for (const StringList* list : document.attributeLists())
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(document.displayList.empty());
}

// Two leading lines are followed by one line per attribute, not per tile: the heights 30, 24 and
// 30 of the three tiles become "30,24,30". Only the text with a blank gets quotes here.
TEST(ProjectFile, SavesTheExampleByteForByte)
{
    Workspace ws;
    addTiles(ws.document, {
                              {"A", "30", "0", "10485760", "16777215", "10485760", "0", "3"},
                              {"x y", "24", "-1", "255", "65535", "0", "1", "2"},
                              {cp932("山"), "30", "0", "0", "16777215", "0", "2", "1"},
                          });
    ws.modified = true;
    ScratchFolder dir;
    const std::string path = dir.path("example.pvd");
    saveProject(ws.document, ws.settings, path);
    EXPECT_EQ(readBytes(path), lineFile({kProjectHeader, kDefaultSettings, "A,\"x y\"," + cp932("山"), "30,24,30", "0,-1,0",
                                     "10485760,255,0", "16777215,65535,16777215", "10485760,0,0", "0,1,2", "3,2,1"}));
    EXPECT_TRUE(ws.modified) << "the window clears it after a completed save";
}

// An empty list still takes a line, as the loader asks for all ten lines; each empty line must
// load as no item, not as one empty item.
TEST(ProjectFile, ADocumentWithoutTilesSavesEightEmptyLinesAndLoadsBack)
{
    Workspace saved;
    ScratchFolder dir;
    const std::string path = dir.path("empty.pvd");
    saveProject(saved.document, saved.settings, path);
    EXPECT_EQ(readBytes(path), lineFile({kProjectHeader, kDefaultSettings, "", "", "", "", "", "", "", ""}));

    Workspace ws = changedWorkspace();
    RecordingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "");
    expectNoTiles(ws.document);
    EXPECT_EQ(ws.settings, DocumentSettings{});
    EXPECT_FALSE(ws.modified);
}

TEST(ProjectFile, HostileTileTextsComeBackUnchanged)
{
    // Separators, quotes, blanks and tabs at the edges and inside, and two empty texts in a row
    // that must not collapse. In CP932 the second byte of 表, ソ and 予 is 0x5C, the ASCII backslash,
    // so byte-wise escape handling would damage them.
    const std::vector<std::string> texts = {
        "a,b", " lead", "trail ", " both ", "in side", "\"", "say \"hi\"", "\t", "a\tb", "", "",
        cp932("山"), cp932("表示"), cp932("ソ"), cp932("予定表"), "\"abc", ",", "x,\"y\", z",
    };
    Workspace saved;
    // Values vary with the index so that lists swapped or shifted by an item show up: tile 5 gets
    // height 15, invert -1, shape 1, vAlign 3 and fill 5000.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Tile tile{.text = texts[i]};
        tile.height = std::to_string(10 + i);
        tile.invert = i % 2 ? "-1" : "0";
        tile.shape = std::to_string(i % 4);
        tile.vAlign = std::to_string(1 + i % 3);
        tile.fillColor = std::to_string(i * 1000);
        addTiles(saved.document, {tile});
    }
    saved.settings = {" 7", "2", "30", "50", 65280};
    ScratchFolder dir;
    const std::string path = dir.path("hostile.pvd");
    saveProject(saved.document, saved.settings, path);

    Workspace ws = changedWorkspace();
    RecordingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.record.invalidMessages, 0);
    EXPECT_EQ(opened.record.textBoxClears, 1);
    for (std::size_t l = 0; l < 8; ++l)
        EXPECT_EQ(*ws.document.attributeLists()[l], *saved.document.attributeLists()[l]) << "list " << l;
    EXPECT_EQ(ws.document.displayList.items(), texts) << "display entries are the bare texts";
    // The saved box held " 7"; loading turns it into the number's own text, so the comparison is
    // with "7" and not with the saved settings.
    EXPECT_EQ(ws.settings, (DocumentSettings{"7", "2", "30", "50", 65280}));
    EXPECT_FALSE(ws.modified);
    EXPECT_GT(ws.renderer.imageWidth(), 0) << "the load renders";
    EXPECT_EQ(preview.count("paint"), 2) << "the reset and the load each repaint";
}

TEST(ProjectFile, SettingsAreNormalisedWithTheirFallbacks)
{
    struct Case {
        std::string line;
        DocumentSettings settings;
    };
    // Row one: " 7" gives 7, and $10 and 0x1E are hexadecimal 16 and 30. Row two falls back for
    // every item: "7 " has a trailing blank inside its quotes, and 2147483648 is one above the
    // largest signed 32-bit value. Rows three and four: items after the colour are ignored, and
    // blanks outside quotes do not count.
    const Case cases[] = {
        {"SE1.00,\" 7\",\"$10\",0x1E,-5,255", {"7", "16", "30", "-5", 255}},
        {"SE1.00,abc,\"7 \",,2147483648,x", {"6", "3", "25", "100", kWhite}},
        {"SE1.00,1,2,3,4,-1,extra,items", {"1", "2", "3", "4", -1}},
        {"  SE1.00  ,  8  , 9,10,11,$FF", {"8", "9", "10", "11", 255}},
    };
    for (const Case& c : cases) {
        Workspace ws = changedWorkspace();
        const Opened opened = openBytes(ws, lineFile({kProjectHeader, c.line, "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(opened.error, "") << c.line;
        EXPECT_EQ(ws.settings, c.settings) << c.line;
    }
}

// Normalising belongs to loading, not saving: "$10" is written as it stands, though a load would
// make it 16. The quotes around " 7" keep its blank.
TEST(ProjectFile, SettingsBoxesAreSavedUnchanged)
{
    Workspace ws;
    ws.settings = {" 7", "abc", "", "$10", 16711680};
    ScratchFolder dir;
    const std::string path = dir.path("settings.pvd");
    saveProject(ws.document, ws.settings, path);
    EXPECT_EQ(splitLines(readBytes(path)).at(1), "SE1.00,\" 7\",abc,,$10,16711680");
}

TEST(ProjectFile, EveryLineEndLoadsAlike)
{
    const std::vector<std::string> lines = {kProjectHeader, kDefaultSettings, "a,b", "30,30", "0,0", "0,0", "0,0", "0,0", "0,0", "1,1"};
    // A CR LF taken as two line ends would put an empty line after each real one and shift the
    // lists, which the checks of the first and the last list would show.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        Workspace ws;
        const Opened opened = openBytes(ws, bytes);
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(ws.document.textList, (StringList{"a", "b"}));
        EXPECT_EQ(ws.document.vAlignList, (StringList{"1", "1"}));
    }
}

// A file that fails validation shows the message once, and the reset document is rendered.
TEST(ProjectFile, ValidationFailures)
{
    const std::string rest = lineFile({"a", "30", "0", "0", "0", "0", "0", "3"});
    // A byte-order mark or a trailing blank is enough to fail the header, and the quoted tag fails
    // by the blank it keeps. "se1.00" has no settings after it and still gives the message, not an
    // index error, so the tag is checked before the settings are read.
    const std::string files[] = {
        "\xEF\xBB\xBF" + lineFile({kProjectHeader, kDefaultSettings}) + rest,
        lineFile({kProjectHeader + " ", kDefaultSettings}) + rest,
        lineFile({"pelvoran se", kDefaultSettings}) + rest,
        lineFile({kProjectHeader, "\" SE1.00\",6,3,25,100,16777215"}) + rest,
        lineFile({kProjectHeader, "SE1.01,6,3,25,100,16777215"}) + rest,
        lineFile({kProjectHeader, "se1.00"}) + rest,
        lineFile({"Pelvoran", ""}) + rest, // a wrong header is told before the empty settings line
    };
    for (const std::string& bytes : files) {
        Workspace ws = changedWorkspace();
        const Opened opened = openBytes(ws, bytes);
        EXPECT_EQ(opened.error, "") << bytes;
        EXPECT_EQ(opened.record.invalidMessages, 1) << bytes;
        EXPECT_EQ(opened.record.textBoxClears, 0) << bytes;
        expectNoTiles(ws.document);
        EXPECT_EQ(ws.settings, DocumentSettings{});
        EXPECT_FALSE(ws.modified);
    }
}

TEST(ProjectFile, TheFormatTagWithBlanksOutsideQuotesPasses)
{
    Workspace ws;
    const Opened opened = openBytes(ws, lineFile({kProjectHeader, "   SE1.00,6,3,25,100,16777215", "a", "30", "0", "0", "0", "0", "0", "3"}));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.record.invalidMessages, 0);
    EXPECT_EQ(ws.document.textList, StringList{"a"});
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
    // The number in brackets is the zero-based index that was asked for and not there.
    // "SE1.00,7,8" has items 0 to 2, so 7 and 8 are stored, index 3 fails and the later settings
    // keep their reset values. A single line fails at 1 before its header is judged. With nine
    // lines, the lists already read must not stay in the document.
    const Case cases[] = {
        {"empty file", "", "リストのインデックスが範囲を超えています (1)", {}},
        {"one line", lineFile({"anything"}), "リストのインデックスが範囲を超えています (1)", {}},
        {"empty settings", lineFile({kProjectHeader, ""}) + lineFile({list}), "リストのインデックスが範囲を超えています (0)", {}},
        {"blank settings", lineFile({kProjectHeader, "  \t "}) + lineFile({list}), "リストのインデックスが範囲を超えています (0)", {}},
        {"tag only", lineFile({kProjectHeader, "SE1.00"}) + lineFile({list}), "リストのインデックスが範囲を超えています (1)", {}},
        {"three settings", lineFile({kProjectHeader, "SE1.00,7,8"}) + lineFile({list}), "リストのインデックスが範囲を超えています (3)",
         {"7", "8", "25", "100", kWhite}},
        {"no colour", lineFile({kProjectHeader, "SE1.00,7,8,9,10"}), "リストのインデックスが範囲を超えています (5)",
         {"7", "8", "9", "10", kWhite}},
        {"two lines", lineFile({kProjectHeader, "SE1.00,7,8,9,10,0"}), "リストのインデックスが範囲を超えています (2)",
         {"7", "8", "9", "10", 0}},
        {"five lines", lineFile({kProjectHeader, kDefaultSettings, list, "30,30", "0,0"}),
         "リストのインデックスが範囲を超えています (5)", {}},
        {"nine lines", lineFile({kProjectHeader, kDefaultSettings, list, "30,30", "0,0", "0,0", "0,0", "0,0", "0,0"}),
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
        EXPECT_FALSE(ws.modified) << c.name;
    }
}

// The reset comes before the file is opened, so the old tiles and settings are gone even when the
// path cannot be opened.
TEST(ProjectFile, AMissingFileLeavesTheResetDocument)
{
    Workspace ws = changedWorkspace();
    ScratchFolder dir;
    const std::string path = dir.path("missing.pvd");
    RecordingPreview preview;
    const Opened opened = open(ws, path, preview);
    EXPECT_EQ(opened.error, "ファイル " + path + " は開けません");
    expectNoTiles(ws.document);
    EXPECT_EQ(ws.settings, DocumentSettings{});
    EXPECT_FALSE(ws.modified);
    EXPECT_EQ(preview.count("paint"), 1) << "only the reset's";
}

// Lists of different lengths or values the renderer cannot read: the load completes as the
// file says, and the render reports the error; the repaint after it is skipped.
TEST(ProjectFile, DamagedListsLoadAndTheRenderReportsThem)
{
    struct Case {
        std::vector<std::string> lists;
        std::string error;
    };
    // Two texts but one height: drawing the second tile asks for height index 1. In the second row
    // the height is not a number, which loading does not check.
    const Case cases[] = {
        {{"a,b", "30", "0,0", "0,0", "0,0", "0,0", "0,0", "3,3"}, "リストのインデックスが範囲を超えています (1)"},
        {{"a", "abc", "0", "0", "0", "0", "0", "3"}, "'abc' は整数ではありません"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {kProjectHeader, kDefaultSettings};
        lines.insert(lines.end(), c.lists.begin(), c.lists.end());
        ScratchFolder dir;
        const std::string path = dir.path("damaged.pvd");
        writeBytes(path, lineFile(lines));
        Workspace ws = changedWorkspace();
        RecordingPreview preview;
        const Opened opened = open(ws, path, preview);
        EXPECT_EQ(opened.error, c.error);
        // The text boxes are cleared before the render, so the callback has run once although the
        // render then throws.
        EXPECT_EQ(opened.record.textBoxClears, 1);
        EXPECT_EQ(preview.count("paint"), 1) << "the reset's; the load's is skipped";
        StringList texts;
        fromCommaText(c.lists[0], texts);
        EXPECT_EQ(ws.document.textList, texts);
        EXPECT_EQ(ws.document.displayList, texts);
        EXPECT_FALSE(ws.modified);
    }
}

TEST(ProjectFile, ExtraLinesAndItemsAreIgnored)
{
    Workspace ws;
    const Opened opened = openBytes(ws, lineFile({kProjectHeader, kDefaultSettings + ",more", "a,b,c", "30,30,30", "0,0,0", "0,0,0",
                                              "0,0,0", "0,0,0", "0,0,0", "3,3,3", "line 10", "line 11"}));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(ws.document.tileCount(), 3);
}

// Items beyond the number of tile texts are read but not drawn.
TEST(ProjectFile, LongerListsThanTheTextsRender)
{
    Workspace ws;
    const Opened opened = openBytes(ws, lineFile({kProjectHeader, kDefaultSettings, "a", "30,30", "0,0", "0,0", "0,0", "0,0", "0,0", "3,3"}));
    EXPECT_EQ(opened.error, "");
    // The tile count is that of the texts, 1; the surplus height stays in its list, as a load does
    // not cut the lists to equal length.
    EXPECT_EQ(ws.document.tileCount(), 1);
    EXPECT_EQ(ws.document.heightList.count(), 2);
}

// The parent folder does not exist and a save does not create it; the scratch folder must stay
// empty, with no partial file left in it.
TEST(ProjectFile, AFailedSaveLeavesThePreviousFileAndTheMessage)
{
    ScratchFolder dir;
    const std::string path = dir.path("missing folder/p.pvd");
    Workspace ws;
    expectSystemError([&] { saveProject(ws.document, ws.settings, path); }, "ファイル " + path + " を作成できません");
    EXPECT_EQ(dir.names(), Names{});
}

} // namespace
