/*
 * Exports rendered strips as SVG and checks the raw bytes as well as what an XML reader makes of
 * them. Texts and font names start as UTF-8, renderedWith turns them into CP932 and renders,
 * exported writes the renderer's lines with the image size, and parse reads the result back. The
 * export must therefore undo the conversion and leave well-formed XML. A render has to come first,
 * since the element lines and the size are taken from the renderer.
 */
#include "commands/workspace.h"
#include "document/cp932.h"
#include "document/system_error.h"
#include "files/svg_file.h"
#include "cp932_differences.h"
#include "expect_system_error.h"
#include "scratch_folder.h"
#include "tile_builder.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace pelvoran;
using namespace pelvoran::test;

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// An empty error means the whole document parsed; otherwise the other fields hold only what was
// read before the error.
struct ParsedSvg {
    QString error;
    QString rootNamespace;
    QString width, height, space;
    QStringList texts;
    QStringList fontFamilies;
    int shapes = 0;
};

ParsedSvg parse(const std::string& bytes)
{
    ParsedSvg p;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    // atEnd is also true after a parse error, so malformed input ends the loop.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QStringLiteral("svg")) {
            p.rootNamespace = xml.namespaceUri().toString();
            p.width = xml.attributes().value("width").toString();
            p.height = xml.attributes().value("height").toString();
            // The reader resolves prefixes, so xml:space is looked up by the namespace bound to
            // the xml prefix.
            p.space = xml.attributes().value("http://www.w3.org/XML/1998/namespace", "space").toString();
        } else if (name == QStringLiteral("text")) {
            // Taken before the text: readElementText moves the reader on to the end tag, where the
            // attributes are gone.
            p.fontFamilies << xml.attributes().value("font-family").toString();
            p.texts << xml.readElementText();
        } else if (name == QStringLiteral("rect") || name == QStringLiteral("ellipse")) {
            ++p.shapes;
        }
    }
    if (xml.hasError())
        p.error = xml.errorString();
    return p;
}

// A rendered strip with the given tile texts and font name (both UTF-8 in the test).
Workspace renderedWith(const std::vector<std::string>& utf8Texts, const std::string& utf8FontName)
{
    Workspace ws;
    std::vector<Tile> tiles;
    int shape = 0;
    for (const std::string& text : utf8Texts) {
        Tile tile{.text = cp932(text), .vAlign = "3"};
        // Shapes run 0, 1, 2, 3 and start again, so a fifth tile has shape 0.
        tile.shape = std::to_string(shape++ % 4);
        tiles.push_back(tile);
    }
    addTiles(ws.document, tiles);
    ws.tileFont.name = cp932(utf8FontName);
    NoPreview preview;
    ws.render(preview);
    return ws;
}

std::string exported(const Workspace& ws, const std::string& path)
{
    exportSvg(ws.renderer.svgLines(), ws.renderer.imageWidth(), ws.renderer.imageHeight(), path);
    return readBytes(path);
}

TEST(SvgFile, WithoutElementsThreeLines)
{
    ScratchFolder dir;
    const std::string path = dir.path("empty.svg");
    exportSvg({}, 0, 0, path);
    EXPECT_EQ(readBytes(path), kDeclaration + "\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"0\" height=\"0\">\r\n</svg>\r\n");
    EXPECT_EQ(parse(readBytes(path)).error, "");
}

// Markup in element lines passes through unescaped, so tile texts must be escaped before they
// become lines. The size is written as given, even -3.
TEST(SvgFile, ElementLinesAreWrappedAndConverted)
{
    const std::vector<std::string> lines = svgDocumentLines({cp932("<text>山</text>"), "<rect/>"}, 12, -3);
    EXPECT_EQ(lines, (std::vector<std::string>{kDeclaration,
                                               "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"12\" height=\"-3\">",
                                               "<text>山</text>", "<rect/>", "</svg>"}));
}

TEST(SvgFile, JapaneseTextsAndFontNamesAreUtf8)
{
    const Workspace ws = renderedWith({"山", "表示", "A"}, "ＭＳ ゴシック");
    ScratchFolder dir;
    const std::string bytes = exported(ws, dir.path("strip.svg"));
    // Searching backwards from position 0 can match only at the very start, so a byte-order mark
    // in front would give npos.
    EXPECT_NE(bytes.rfind(kDeclaration, 0), std::string::npos) << "no byte-order mark before the declaration";
    const ParsedSvg svg = parse(bytes);
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.rootNamespace, "http://www.w3.org/2000/svg");
    EXPECT_EQ(svg.space, "preserve");
    EXPECT_EQ(svg.width.toInt(), ws.renderer.imageWidth());
    EXPECT_EQ(svg.height.toInt(), ws.renderer.imageHeight());
    EXPECT_EQ(svg.texts, (QStringList{"山", "表示", "A"}));
    EXPECT_EQ(svg.fontFamilies, (QStringList{"ＭＳ ゴシック", "ＭＳ ゴシック", "ＭＳ ゴシック"}));
    EXPECT_EQ(svg.shapes, 3);
}

// The tiles' CP932 bytes become the characters they stand for, also where Shift_JIS differs.
TEST(SvgFile, Cp932TextsBecomeTheirCharacters)
{
    Workspace ws;
    QStringList expected;
    for (const Cp932Character& c : kCp932Differences) {
        // One tile per character, so a wrong conversion shows as one differing entry.
        addTiles(ws.document, {Tile{.text = c.cp932}});
        expected << QString::fromStdString(c.utf8);
    }
    NoPreview preview;
    ws.render(preview);
    ScratchFolder dir;
    const ParsedSvg svg = parse(exported(ws, dir.path("strip.svg")));
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.texts, expected);
}

TEST(SvgFile, EveryLineEndsWithCrLf)
{
    const Workspace ws = renderedWith({"a", "b"}, "Arial");
    ScratchFolder dir;
    const std::string bytes = exported(ws, dir.path("strip.svg"));
    // The three extra lines are the declaration, the opening svg tag and the closing one; a line
    // feed inside an element line would raise the count.
    const auto lines = ws.renderer.svgLines().size() + 3;
    std::size_t crlfs = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // At index 0 the look at i - 1 would wrap round.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(bytes[i - 1], '\r');
            ++crlfs;
        }
    }
    EXPECT_EQ(crlfs, lines);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "</svg>\r\n");
}

// Whatever the texts and the font name hold, the document is well-formed: markup characters
// are escaped and characters that XML 1.0 forbids are left out.
TEST(SvgFile, HostileTextsAndFontNamesStayWellFormed)
{
    // "&lt;" must come back as those four characters, which holds only if its ampersand is escaped
    // too. The control characters vanish, so the fourth text reads as "xy", while the tab, allowed
    // in XML 1.0, stays.
    const Workspace ws = renderedWith({"a<b&c", "&lt;", "'\"]]>", "x\x01y\x0B\x1F", "tab\there"}, "Bad\"Font' <&> \x02name");
    ScratchFolder dir;
    const ParsedSvg svg = parse(exported(ws, dir.path("strip.svg")));
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.texts, (QStringList{"a<b&c", "&lt;", "'\"]]>", "xy", "tab\there"}));
    for (const QString& family : svg.fontFamilies)
        EXPECT_EQ(family, "Bad\"Font' <&> name");
}

TEST(SvgFile, TwoExportsAreIdenticalAndAFailedOneChangesNothing)
{
    const Workspace ws = renderedWith({"A", "山"}, "ＭＳ ゴシック");
    const std::vector<std::string> linesBefore = ws.renderer.svgLines();
    ScratchFolder dir;
    const std::string first = exported(ws, dir.path("one.svg"));
    const std::string missing = dir.path("missing/two.svg");
    expectSystemError([&] { exported(ws, missing); }, "ファイル " + missing + " を作成できません");
    EXPECT_EQ(ws.renderer.svgLines(), linesBefore);
    // Equal bytes under another file name show that the path does not enter the output and that
    // the failed export left no trace in it.
    EXPECT_EQ(exported(ws, dir.path("three.svg")), first);
}

} // namespace
