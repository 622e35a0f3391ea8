/* The floor of one PNG export: a small C program that starts, opens one face by its path with
 * FreeType, draws a strip's shapes and glyphs into the very rows the exporter writes (solid
 * runs for the shapes, grey-scale coverage with light hinting for the glyphs, blended as the
 * exporter blends them), reduces each k x k block, filters every row with Sub and writes the
 * PNG with zlib at level 7, band by band as the exporter does. The strip comes as a scene
 * written by floor_scene, so the floor does no layout; bench/peers checks that its file is the
 * exporter's, byte for byte.
 *
 *   export_floor FONT_FILE SCENE OUT.png
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include <zlib.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define BAND_BLOCK_ROWS 16 /* result rows a band */
/* The size of the deflate output buffer, and so the data length of each IDAT chunk but a shorter
   last one. Another value moves the chunk borders and changes the file's bytes. */
#define IDAT_BYTES 65535

/* Places are in work pixels, before the reduction by k. `text` and `runs` point into the scene
   buffer, which therefore has to stay allocated while tiles are drawn. */
typedef struct {
    int32_t x, y, ppem, ascent;
    uint32_t colour;
    const uint8_t *text;
    int32_t length;
    const int32_t *runs; /* row, first column, end column, colour */
    int32_t runCount;
} Tile;

/* One glyph at one size. `left` counts from the pen and `top` upwards from the baseline, in whole
   pixels; `coverage` has width x rows bytes, or is NULL with `rows` 0 when nothing is to be drawn. */
typedef struct {
    int ppem;
    FT_UInt glyph;
    int left, top, width, rows;
    int64_t advance;
    uint8_t *coverage;
} Glyph;

/* The glyph cache. It can move when it grows, so a pointer from glyphOf holds only until the next
   call. */
static Glyph *glyphs;
static size_t glyphCount, glyphRoom;
static FT_Library library;
static FT_Face face;
/* The size last set on `face`; -1 equals no real size, so the first glyph sets one. */
static int facePpem = -1;

static void fail(const char *what)
{
    fprintf(stderr, "export_floor: %s\n", what);
    exit(1);
}

/* One UTF-8 character, advancing *p. */
static uint32_t nextCodePoint(const uint8_t **p, const uint8_t *end)
{
    /* The lead byte gives the number of bytes that follow and which of its own bits count: E5 B1
       B1 has two more, starts with 5, becomes 0x171 and then 0x5C71. */
    uint32_t c = *(*p)++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    while (more-- > 0 && *p < end)
        c = c << 6 | (*(*p)++ & 0x3F);
    return c;
}

/* Looks the glyph up by size and glyph index, not by character, so characters that the face maps
   to one glyph share an entry. A miss renders it once and keeps it for later bands. */
static const Glyph *glyphOf(uint32_t codePoint, int ppem)
{
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    for (size_t i = 0; i < glyphCount; ++i)
        if (glyphs[i].ppem == ppem && glyphs[i].glyph == index)
            return &glyphs[i];
    if (glyphCount == glyphRoom) {
        glyphRoom = glyphRoom ? glyphRoom * 2 : 64;
        glyphs = realloc(glyphs, glyphRoom * sizeof *glyphs);
        if (!glyphs)
            fail("out of memory");
    }
    if (facePpem != ppem) {
        if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)ppem) != 0)
            fail("size");
        facePpem = ppem;
    }
    /* The entry counts before the outline is loaded, so a blank or unloadable glyph is cached too:
       it draws nothing but still moves the pen by its advance. */
    Glyph *g = &glyphs[glyphCount++];
    memset(g, 0, sizeof *g);
    g->ppem = ppem;
    g->glyph = index;
    FT_Fixed units = 0;
    FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units);
    /* The unhinted advance goes from font units to whole pixels: 550 units at 30 pixels and 1000
       units per em are 16.5, computed as 34000 / 2000 = 17. */
    g->advance = ((int64_t)units * ppem * 2 + face->units_per_EM) / (2 * face->units_per_EM); /* half up */
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return g;
    FT_Outline *outline = &face->glyph->outline;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || outline->n_points == 0)
        return g;
    FT_BBox box;
    FT_Outline_Get_CBox(outline, &box);
    /* Outline units are 1/64 pixel. The box grows outwards to whole pixels, also below zero: -10
       to 130 becomes -64 to 192, four pixels wide. */
    FT_Pos xMin = box.xMin & ~63, yMin = box.yMin & ~63, xMax = (box.xMax + 63) & ~63, yMax = (box.yMax + 63) & ~63;
    if (xMin >= xMax || yMin >= yMax)
        return g;
    g->left = (int)(xMin / 64);
    g->top = (int)(yMax / 64);
    g->width = (int)((xMax - xMin) / 64);
    g->rows = (int)((yMax - yMin) / 64);
    g->coverage = calloc((size_t)g->width * (size_t)g->rows, 1);
    if (!g->coverage)
        fail("out of memory");
    /* The bitmap's lower left corner is the outline's origin, so the box has to be moved there
       before rendering. */
    FT_Outline_Translate(outline, -xMin, -yMin);
    FT_Bitmap bitmap;
    memset(&bitmap, 0, sizeof bitmap);
    bitmap.rows = (unsigned)g->rows;
    bitmap.width = (unsigned)g->width;
    /* A positive pitch puts the top row first, the order in which drawText reads the coverage. */
    bitmap.pitch = g->width;
    bitmap.buffer = g->coverage;
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library, outline, &bitmap);
    return g;
}

/* Divides by 255 with rounding, using shifts only: 0 under 255 at coverage 128 gives t = 32767 and
   the result 128. Coverage 0 keeps `existing` and 255 gives `colour` exactly. */
static uint32_t blendChannel(uint32_t existing, uint32_t colour, uint32_t a)
{
    uint32_t t = existing * (255 - a) + colour * a + 127;
    return (t + 1 + (t >> 8)) >> 8;
}

/* The tile's glyphs over the band's rows [top, top + rows) of a strip `columns` wide. */
static void drawText(const Tile *tile, uint32_t *band, int columns, int top, int rows)
{
    const uint8_t *p = tile->text, *end = tile->text + tile->length;
    /* The text is walked from its start for every band, since the pen's place depends on all the
       advances before it. */
    int64_t pen = tile->x;
    const int64_t baseline = (int64_t)tile->y + tile->ascent;
    while (p < end) {
        const Glyph *g = glyphOf(nextCodePoint(&p, end), tile->ppem);
        const int64_t left = pen + g->left, gtop = baseline - g->top;
        for (int r = 0; r < g->rows; ++r) {
            const int64_t y = gtop + r;
            /* A glyph that crosses a band's edge is drawn in parts, the rest of its rows when
               their band comes. */
            if (y < top || y >= top + rows)
                continue;
            uint32_t *row = band + (size_t)(y - top) * (size_t)columns;
            for (int c = 0; c < g->width; ++c) {
                const int64_t x = left + c;
                const uint32_t a = g->coverage[(size_t)r * (size_t)g->width + (size_t)c];
                if (a == 0 || x < 0 || x >= columns)
                    continue;
                const uint32_t e = row[x];
                row[x] = 0xFF000000u | blendChannel((e >> 16) & 0xFF, (tile->colour >> 16) & 0xFF, a) << 16
                         | blendChannel((e >> 8) & 0xFF, (tile->colour >> 8) & 0xFF, a) << 8
                         | blendChannel(e & 0xFF, tile->colour & 0xFF, a);
            }
        }
        pen += g->advance;
    }
}

static FILE *out;
/* Static, hence zeroed, which makes zlib use its default allocator. */
static z_stream z;
static uint8_t idat[IDAT_BYTES];

static void writeChunk(const char *type, const uint8_t *data, uint32_t size)
{
    uint8_t head[8] = {(uint8_t)(size >> 24), (uint8_t)(size >> 16), (uint8_t)(size >> 8), (uint8_t)size,
                       (uint8_t)type[0], (uint8_t)type[1], (uint8_t)type[2], (uint8_t)type[3]};
    /* The checksum covers the type and the data, but not the length. */
    uLong crc = crc32(0, head + 4, 4);
    /* Without this test IEND would go wrong: crc32 given a null buffer returns its start value and
       drops the type's checksum. */
    if (size > 0)
        crc = crc32(crc, data, size);
    uint8_t tail[4] = {(uint8_t)(crc >> 24), (uint8_t)(crc >> 16), (uint8_t)(crc >> 8), (uint8_t)crc};
    fwrite(head, 1, 8, out);
    if (size > 0)
        fwrite(data, 1, size, out);
    fwrite(tail, 1, 4, out);
}

/* Compresses `data` and writes a chunk whenever the buffer is full. Output short of a full buffer
   stays in `idat` for the next call, so bands do not show in the chunk sizes. */
static void deflateRows(const uint8_t *data, size_t size, int flush)
{
    z.next_in = (Bytef *)data;
    z.avail_in = (uInt)size;
    for (;;) {
        int result = deflate(&z, flush);
        /* Tested before the end of the stream, so a stream that ends just as the buffer fills
           still has its last chunk written, and main finds no rest. */
        if (z.avail_out == 0) {
            writeChunk("IDAT", idat, IDAT_BYTES);
            z.next_out = idat;
            z.avail_out = IDAT_BYTES;
            if (flush == Z_FINISH && result == Z_STREAM_END)
                break;
            /* zlib may hold more output after a full buffer, even with all input taken, so it is
               called again. */
            continue;
        }
        if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0)
            break;
    }
}

int main(int argc, char **argv)
{
    if (argc != 4)
        fail("usage: export_floor FONT_FILE SCENE OUT.png");
    FILE *in = fopen(argv[2], "rb");
    if (!in)
        fail("cannot read the scene");
    fseek(in, 0, SEEK_END);
    const long bytes = ftell(in);
    fseek(in, 0, SEEK_SET);
    int32_t *scene = malloc((size_t)bytes);
    if (!scene || fread(scene, 1, (size_t)bytes, in) != (size_t)bytes || scene[0] != 0x31534650)
        fail("not a scene");
    fclose(in);
    const int columns = scene[1], rows = scene[2], k = scene[3];
    const uint32_t background = 0xFF000000u | (uint32_t)scene[4];
    const int tileCount = scene[5];
    Tile *tiles = calloc((size_t)tileCount + 1, sizeof *tiles);
    const int32_t *p = scene + 6;
    for (int i = 0; i < tileCount; ++i) {
        tiles[i].runCount = *p++;
        tiles[i].runs = p;
        p += 4 * tiles[i].runCount;
        tiles[i].x = *p++;
        tiles[i].y = *p++;
        tiles[i].ppem = *p++;
        tiles[i].ascent = *p++;
        tiles[i].colour = (uint32_t)*p++;
        tiles[i].length = *p++;
        tiles[i].text = (const uint8_t *)p;
        /* The text is padded to whole words: 5 bytes take 2. */
        p += (tiles[i].length + 3) / 4;
    }

    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0)
        fail("cannot open the face");
    out = fopen(argv[3], "wb");
    if (!out)
        fail("cannot create the file");
    const int width = columns / k, height = rows / k;
    static const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    fwrite(signature, 1, 8, out);
    const uint8_t header[13] = {(uint8_t)(width >> 24), (uint8_t)(width >> 16), (uint8_t)(width >> 8), (uint8_t)width,
                                (uint8_t)(height >> 24), (uint8_t)(height >> 16), (uint8_t)(height >> 8), (uint8_t)height,
                                8, 2, 0, 0, 0};
    writeChunk("IHDR", header, 13);
    if (deflateInit2(&z, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        fail("zlib");
    z.next_out = idat;
    z.avail_out = IDAT_BYTES;

    /* Bands hold whole blocks, so no block needs rows of two bands. With k = 4 a band has 64 work
       rows. */
    const int bandRows = BAND_BLOCK_ROWS * k;
    uint32_t *band = malloc((size_t)columns * (size_t)bandRows * 4);
    const size_t stride = (size_t)width * 3 + 1;
    uint8_t *filtered = malloc(stride * BAND_BLOCK_ROWS);
    if (!band || !filtered)
        fail("out of memory");
    for (int top = 0; top < rows; top += bandRows) {
        const int n = rows - top < bandRows ? rows - top : bandRows;
        /* The buffer still holds the band before, so it is cleared to the background first. */
        for (size_t i = 0; i < (size_t)columns * (size_t)n; ++i)
            band[i] = background;
        /* Drawing order matters: each tile's text blends over its own shape and whatever earlier
           tiles left there. */
        for (int t = 0; t < tileCount; ++t) {
            const Tile *tile = &tiles[t];
            for (int r = 0; r < tile->runCount; ++r) {
                const int32_t *run = tile->runs + 4 * r;
                if (run[0] < top || run[0] >= top + n)
                    continue;
                uint32_t *row = band + (size_t)(run[0] - top) * (size_t)columns;
                for (int x = run[1]; x < run[2]; ++x)
                    row[x] = 0xFF000000u | (uint32_t)run[3];
            }
            drawText(tile, band, columns, top, n);
        }
        /* Each k x k block's mean, then the row filtered with Sub. */
        for (int y = 0; y < n / k; ++y) {
            uint8_t *o = filtered + stride * (size_t)y;
            /* Sub takes the pixel before a row's first as zero, so `left` starts anew in every
               row. */
            uint32_t left = 0;
            *o++ = 1;
            for (int x = 0; x < width; ++x) {
                uint32_t r = 0, g = 0, b = 0;
                for (int j = 0; j < k; ++j)
                    for (int i = 0; i < k; ++i) {
                        const uint32_t v = band[(size_t)(y * k + j) * (size_t)columns + (size_t)(x * k + i)];
                        r += (v >> 16) & 0xFF;
                        g += (v >> 8) & 0xFF;
                        b += v & 0xFF;
                    }
                /* The mean is cut, not rounded: a sum of 1000 over 16 pixels gives 62. */
                const uint32_t v = (r / (uint32_t)(k * k)) << 16 | (g / (uint32_t)(k * k)) << 8 | b / (uint32_t)(k * k);
                *o++ = (uint8_t)((v >> 16) - (left >> 16));
                *o++ = (uint8_t)((v >> 8) - (left >> 8));
                *o++ = (uint8_t)(v - left);
                /* The neighbour is kept unfiltered, as Sub needs. Differences wrap to a byte: 10
                   after 250 is stored as 16. */
                left = v;
            }
        }
        deflateRows(filtered, stride * (size_t)(n / k), Z_NO_FLUSH);
    }
    deflateRows(NULL, 0, Z_FINISH);
    /* What deflateRows left in the buffer becomes the last, shorter IDAT chunk. */
    const size_t rest = IDAT_BYTES - z.avail_out;
    if (rest > 0)
        writeChunk("IDAT", idat, (uint32_t)rest);
    writeChunk("IEND", NULL, 0);
    return fclose(out) == 0 ? 0 : 1;
}
