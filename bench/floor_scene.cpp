// For bench/export_floor: what the render of one project file draws, as a scene that a small
// program can draw again without the core: for each tile the runs of pixels its shape sets
// (the shapes are solid fills) and its text's place, size, ascent and colour, in drawing order.
//
//   floor_scene INPUT.pvd none|2x2|4x4 SCENE
//
// The scene, little-endian 32-bit words: "PFS1", the work columns and rows that reach the
// result (whole blocks), k, the background; the tile count; per tile its run count, the runs
// (row, first column, end column, colour), then text x, y, pixels per em, ascent, colour,
// byte count and the UTF-8 bytes padded to a multiple of 4.
#include "commands/open_project.h"
#include "commands/workspace.h"
#include "document/cp932.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace pelvoran;

namespace {

void put(std::vector<std::uint32_t>& out, std::int64_t value) { out.push_back(static_cast<std::uint32_t>(value)); }

// The shape of one tile alone on a surface of the strip's size filled with a value no fill
// gives (the top byte of every drawn pixel is 0xFF), as runs of the pixels it set.
void putShapeRuns(std::vector<std::uint32_t>& out, const TileDrawing& tile, int columns, int rows)
{
    RasterSurface surface;
    surface.recreate(columns, rows);
    for (int y = 0; y < rows; ++y)
        std::fill(surface.scanLine(y), surface.scanLine(y) + columns, 0u);
    surface.setPenWidth(tile.penWidth);
    surface.setBrushColor(tile.brush);
    surface.setPenColor(tile.pen);
    switch (tile.shape) {
    case TileShape::RoundedRectangle:
        surface.drawRoundRect(tile.left, tile.top, tile.right, tile.bottom, tile.corner, tile.corner);
        break;
    case TileShape::Circle:
    case TileShape::Ellipse: surface.drawEllipse(tile.left, tile.top, tile.right, tile.bottom); break;
    case TileShape::Rectangle: surface.drawRectangle(tile.left, tile.top, tile.right, tile.bottom); break;
    }
    std::vector<std::uint32_t> runs;
    for (int y = 0; y < rows; ++y) {
        const Pixel* row = surface.scanLine(y);
        for (int x = 0; x < columns;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < columns && row[end] == row[x])
                ++end;
            for (const std::int64_t v : {std::int64_t{y}, std::int64_t{x}, std::int64_t{end}, std::int64_t{row[x] & 0xFFFFFF}})
                put(runs, v);
            x = end;
        }
    }
    put(out, static_cast<std::int64_t>(runs.size() / 4));
    out.insert(out.end(), runs.begin(), runs.end());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor_scene INPUT.pvd none|2x2|4x4 SCENE\n");
        return 2;
    }
    const std::string mode = argv[2];
    Workspace ws;
    ws.antialias = mode == "4x4" ? AntialiasMode::Samples4x4 : mode == "2x2" ? AntialiasMode::Samples2x2 : AntialiasMode::None;
    NoPreview preview;
    openProject(ws, argv[1], preview, {});
    const StripDrawing& strip = ws.renderer.lastDrawing();
    const int k = ws.renderer.lastFactor();
    const int columns = ws.renderer.resultBitmap().width() * k;
    const int rows = ws.renderer.resultBitmap().height() * k;
    if (strip.width > strip.drawingWidth || strip.font.underline || strip.font.strikeout) {
        std::fprintf(stderr, "floor_scene: widened strips and text lines are not drawn by the floor\n");
        return 1;
    }

    std::vector<std::uint32_t> out;
    put(out, 0x31534650); // "PFS1"
    put(out, columns);
    put(out, rows);
    put(out, k);
    put(out, pixelOf(strip.background) & 0xFFFFFF);
    put(out, static_cast<std::int64_t>(strip.tiles.size()));
    RasterSurface scratch;
    scratch.setFont(strip.font);
    for (const TileDrawing& tile : strip.tiles) {
        putShapeRuns(out, tile, columns, rows);
        scratch.setFontSize(tile.fontPoints);
        const std::string utf8 = cp932ToUtf8(tile.text);
        put(out, tile.textX);
        put(out, tile.textY);
        put(out, -scratch.font().height); // the em in pixels
        put(out, scratch.fontAscent());
        put(out, pixelOf(tile.fontColor) & 0xFFFFFF);
        put(out, static_cast<std::int64_t>(utf8.size()));
        std::string padded = utf8;
        padded.resize((utf8.size() + 3) / 4 * 4, '\0');
        for (std::size_t i = 0; i < padded.size(); i += 4)
            put(out, static_cast<std::uint8_t>(padded[i]) | static_cast<std::uint8_t>(padded[i + 1]) << 8
                         | static_cast<std::uint8_t>(padded[i + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(padded[i + 3])) << 24);
    }
    std::ofstream file(argv[3], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * 4));
    return file ? 0 : 1;
}
