// The text engine against FreeType's own reading of the faces and against itself under
// clipping, styles, threads and a hostile fontconfig configuration.
#include "render/text/coverage_blend.h"
#include "render/text/font_face.h"
#include "render/text/glyph_raster.h"
#include "render/text/text_engine.h"

#include "document/system_error.h"
#include "expect_system_error.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace pelvoran {
namespace {

// Opaque 0xAARRGGBB values. The alpha byte is part of every whole-pixel comparison below.
constexpr Pixel kWhitePixel = 0xFFFFFFFFu;
constexpr Pixel kBlackPixel = 0xFF000000u;
constexpr Pixel kBlue = 0xFF0000A0u;

// A pixel buffer that can stand for a window of a larger drawing: the origin is the drawing
// coordinate of its top left pixel. The target holds a raw pointer into `pixels`, so the canvas
// has to outlive each draw.
struct Canvas {
    int width;
    int height;
    std::vector<Pixel> pixels;
    int originX = 0;
    int originY = 0;

    Canvas(int w, int h, Pixel fill = kWhitePixel, int x = 0, int y = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill), originX(x), originY(y)
    {
    }
    PixelTarget target() { return {pixels.data(), width, originX, originY, width, height}; }
    // Takes drawing coordinates, without a bounds check. With origin (13, 7) and width 5, at(15,
    // 8) reads index (8 - 7) * 5 + (15 - 13) = 7.
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y - originY) * width + (x - originX)]; }
};

// The canvas has its origin at 0,0, so results of equal size can be compared as whole pixel
// vectors.
Canvas drawn(const FontRequest& request, std::string_view text, int width, int height, int x, int y,
             Pixel colour = kBlackPixel, Pixel background = kWhitePixel)
{
    Canvas canvas(width, height, background);
    sizedFont(request)->draw(canvas.target(), x, y, text, colour);
    return canvas;
}

// Ink of a black-on-white drawing: darkness per pixel summed.
std::int64_t inkOf(const Canvas& c)
{
    // Reads the lowest byte alone, which suffices while the three channels are equal: white adds
    // 0, black 255.
    std::int64_t ink = 0;
    for (Pixel p : c.pixels)
        ink += 255 - static_cast<int>(p & 0xFF);
    return ink;
}

// The starting values are inverted so that the first pixel found sets all four edges through min
// and max. Without a pixel left stays above right, which is what empty() tests.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
    bool empty() const { return left > right; }
};

// Scans from 0,0 and takes anything not exactly white as ink, so it suits canvases with a white
// background and no origin offset. Faint anti-aliased edges count too.
InkBox inkBox(const Canvas& c)
{
    InkBox box;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) != kWhitePixel) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The file fontconfig matches for a family, found here independently of the engine.
struct FaceFile {
    std::string path;
    int index = 0;
};

// fontconfig answers with its closest match even for a family that is not installed. When there is
// no match the path stays empty and opening the face fails, which the tests can see through
// valid().
FaceFile faceFile(const char* family, bool bold = false)
{
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules first, then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FaceFile file;
    // Points into the matched pattern, so the text is copied into `file` before that pattern is
    // destroyed.
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file.path = reinterpret_cast<const char*>(path);
    if (match != nullptr)
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// FreeType's reading of a face's tables, without the engine.
class FreeTypeFace {
public:
    // A face that cannot be opened leaves face_ null. The other accessors dereference it
    // unchecked, so valid() has to be asked first.
    explicit FreeTypeFace(const FaceFile& file)
    {
        FT_Init_FreeType(&library_);
        if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) != 0)
            face_ = nullptr;
    }
    ~FreeTypeFace()
    {
        // The face belongs to the library and has to go first; FT_Done_FreeType would leave it
        // dangling.
        if (face_ != nullptr)
            FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    bool valid() const { return face_ != nullptr; }
    int upem() const { return face_->units_per_EM; }
    // Needs a face with an OS/2 table: FreeType returns null for a missing table, and the result
    // is dereferenced.
    const TT_OS2& os2() const { return *static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); }
    bool hasChar(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }
    // A character the face lacks has glyph index 0, so this then gives the missing-glyph box's
    // advance.
    std::int64_t advanceUnits(char32_t c) const
    {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE returns the advance in the face's design units, unhinted and unrounded.
        // No size has been set on this face, so the tests scale the value themselves.
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_SCALE, &advance);
        return advance;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Integer rounding of n / d with halves going up, for n >= 0 and d > 0: 5 / 2 gives (10 + 2) / 4 =
// 3, and 5 / 4 gives (10 + 4) / 8 = 1. A negative n would go wrong, since division truncates
// towards zero.
std::int64_t roundHalfUp(std::int64_t n, std::int64_t d) { return (2 * n + d) / (2 * d); }

// --- Metrics and layout ---

TEST(TextMetrics, FollowTheWinValuesOfTheFaceAtEveryHeight)
{
    // The sign of a height chooses its meaning: negative is the em in pixels, positive the whole
    // cell from ascent to descent, and 0 stands for an em of 16. The expected values are computed
    // from the face's own tables, so the engine is not compared with itself.
    for (const char* family : {"IPAGothic", "Liberation Sans"}) {
        const FreeTypeFace face(faceFile(family));
        ASSERT_TRUE(face.valid()) << family;
        const std::int64_t a = face.os2().usWinAscent;
        const std::int64_t d = face.os2().usWinDescent;
        const std::int64_t upem = face.upem();
        for (int height : {-1, -7, -10, -16, -27, -30, -31, -99, -100, -1000, 0, 1, 7, 10, 16, 30, 31, 99, 100, 1000}) {
            SCOPED_TRACE(std::string(family) + " height " + std::to_string(height));
            const auto font = sizedFont({family, height});
            const TextMetrics m = font->metrics();
            if (height <= 0) {
                // Here the em is exact, and ascent and descent are each rounded on their own, so
                // their sum may differ by a pixel from the rounded total.
                const std::int64_t em = height == 0 ? 16 : -height;
                EXPECT_EQ(font->pixelsPerEm(), em);
                EXPECT_EQ(m.ascent, roundHalfUp(a * em, upem));
                EXPECT_EQ(m.descent, roundHalfUp(d * em, upem));
            } else {
                // Here the em is derived and at least 1. With 1000 units per em and a + d = 1200,
                // a height of 30 gives 30000 / 1200 = 25.
                EXPECT_EQ(font->pixelsPerEm(), std::max<std::int64_t>(1, roundHalfUp(height * upem, a + d)));
                // The ascent comes from the requested height, not from the rounded em, and the
                // descent takes what is left. That is why the two add up to the height exactly.
                EXPECT_EQ(m.ascent, roundHalfUp(a * height, a + d));
                EXPECT_EQ(m.ascent + m.descent, height);
            }
        }
    }
}

TEST(TextMetrics, CellHeightOfACharacterHeightGivesThatCharacterHeightBack)
{
    for (const char* family : {"IPAGothic", "Liberation Sans"})
        for (int em : {8, 12, 16, 27, 30, 64, 200}) {
            SCOPED_TRACE(std::string(family) + " em " + std::to_string(em));
            // Goes round once: ask by em, add up the cell that results, then ask again with that
            // cell as a positive height.
            const TextMetrics byEm = sizedFont({family, -em})->metrics();
            const int cell = byEm.ascent + byEm.descent;
            const auto byCell = sizedFont({family, cell});
            // Each of the two values was rounded once, so the em comes back within a pixel.
            EXPECT_NEAR(byCell->pixelsPerEm(), em, 1);
            // Exact, unlike its neighbours, because a positive height is itself the sum of ascent
            // and descent.
            EXPECT_EQ(byCell->metrics().ascent + byCell->metrics().descent, cell);
            EXPECT_NEAR(byCell->metrics().ascent, byEm.ascent, 1);
        }
}

TEST(TextLayout, EachGlyphAdvancesByItsOwnRoundedWidthWithoutKerningOrLigatures)
{
    const FreeTypeFace face(faceFile("Liberation Sans"));
    ASSERT_TRUE(face.valid());
    for (int em : {11, 13, 27, 30}) {
        SCOPED_TRACE("em " + std::to_string(em));
        const auto font = sizedFont({"Liberation Sans", -em});
        // The expected width of one glyph in whole pixels. 1366 units at em 13 with 2048 units per
        // em are 8.67 pixels, so 9.
        const auto rounded = [&](char32_t c) { return roundHalfUp(face.advanceUnits(c) * em, face.upem()); };
        EXPECT_EQ(font->advance("A"), rounded('A'));
        // A kerning pair and a ligature: the same as their characters alone.
        EXPECT_EQ(font->advance("AVAV"), 2 * (rounded('A') + rounded('V')));
        // A ligature glyph would bring its own single advance instead of three.
        EXPECT_EQ(font->advance("ffi"), 2 * rounded('f') + rounded('i'));
        // Rounded per glyph, not the sum.
        EXPECT_EQ(font->advance("iiiiiiiiii"), 10 * rounded('i'));
    }
    EXPECT_EQ(sizedFont({"IPAGothic", -30})->advance("漢字"), 60); // full-width at the em
    EXPECT_EQ(sizedFont({"IPAGothic", -30})->advance(""), 0);
}

TEST(TextLayout, IllFormedUtf8DrawsAsReplacementCharacters)
{
    const auto font = sizedFont({"IPAGothic", -20});
    // The width of one U+FFFD is the unit in which the cases below count how many replacements a
    // byte sequence became.
    const std::int64_t replacement = font->advance("\uFFFD");
    // The byte FF occurs nowhere in UTF-8.
    EXPECT_EQ(font->advance("\xFF"), replacement);
    EXPECT_EQ(font->advance("\xE6\xBC"), 2 * replacement); // cut off: one per byte
    EXPECT_EQ(font->advance("\xED\xA0\x80"), 3 * replacement); // a surrogate
    // No pixels are compared here; the draw has to return. C0 80 is an overlong form of U+0000,
    // which UTF-8 forbids.
    Canvas c(60, 30);
    font->draw(c.target(), 0, 0, "\xC0\x80\xFF", kBlackPixel);
}

// --- Faces ---

TEST(FontResolution, WindowsNamesResolveToTheirMetricTwins)
{
    // The full-width Japanese spelling and the ASCII one have to lead to the same family.
    EXPECT_EQ(resolvedFamily("ＭＳ ゴシック", false, false), "IPAGothic");
    EXPECT_EQ(resolvedFamily("MS Gothic", false, false), "IPAGothic");
    EXPECT_EQ(resolvedFamily("ＭＳ Ｐゴシック", false, false), "IPAPGothic");
    EXPECT_EQ(resolvedFamily("MS PGothic", true, false), "IPAPGothic");
    EXPECT_EQ(resolvedFamily("Arial", false, false), "Liberation Sans");
    // Letter case makes no difference to the lookup.
    EXPECT_EQ(resolvedFamily("arial", true, true), "Liberation Sans");
    // An installed family is its own face.
    EXPECT_EQ(resolvedFamily("DejaVu Serif", false, false), "DejaVu Serif");
    EXPECT_EQ(resolvedFamily("IPAPGothic", false, false), "IPAPGothic");
    // The substitute draws exactly as the family asked for by its own name.
    EXPECT_EQ(drawn({"ＭＳ ゴシック", -30}, "漢A", 70, 40, 2, 2).pixels, drawn({"IPAGothic", -30}, "漢A", 70, 40, 2, 2).pixels);
}

TEST(FontResolution, FamiliesAreSortedUniqueAndIncludeTheSubstitutes)
{
    const std::vector<std::string> families = fontFamilies();
    // Sorting is checked first because the duplicate search below compares neighbours only and
    // would miss equal names that lie apart.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
    for (const char* family : {"IPAGothic", "IPAPGothic", "Liberation Sans", "DejaVu Sans"})
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end()) << family;
    // The chooser can open on whatever a name resolves to.
    for (const std::string& family : families)
        EXPECT_NE(std::find(families.begin(), families.end(), resolvedFamily(family, false, false)), families.end())
            << family;
}

// A character no face has: the first face's missing-glyph box.
constexpr const char* kUnassigned = "\u0378";

TEST(FontFallback, JapaneseInLiberationSansDrawsTheJapaneseFacesGlyph)
{
    const FreeTypeFace latin(faceFile("Liberation Sans"));
    // If this face had the character itself, the test would pass without any fallback taking
    // place.
    ASSERT_FALSE(latin.hasChar(U'漢'));
    const FontRequest request{"Liberation Sans", -30};
    // Reference picture of the missing-glyph box, drawn at the same size and place as the texts so
    // that the pixel vectors are comparable.
    const Canvas box = drawn(request, kUnassigned, 60, 50, 5, 5);
    ASSERT_GT(inkOf(box), 0) << "the missing-glyph box should show";
    for (const char* text : {"漢", "字", "あ", "ア"}) {
        SCOPED_TRACE(text);
        const Canvas c = drawn(request, text, 60, 50, 5, 5);
        // Ink alone proves little, as the box has ink too; hence the second comparison.
        EXPECT_GT(inkOf(c), 0);
        EXPECT_NE(c.pixels, box.pixels);
        // IPA's kanji are full-width at the em, unlike the box.
        EXPECT_EQ(sizedFont(request)->advance(text), 30);
    }
    // The same glyph as the Japanese face draws on its own, on the same baseline.
    const int ascent = sizedFont(request)->metrics().ascent;
    const FontRequest ipa{"IPAGothic", -30};
    const int ipaAscent = sizedFont(ipa)->metrics().ascent;
    // y is the top of the cell and the baseline lies `ascent` below it, so the second drawing is
    // shifted by the difference. With ascents of 27 and 26 it starts at 11 instead of 10, and both
    // baselines fall on row 37.
    EXPECT_EQ(drawn(request, "漢字", 80, 60, 5, 10).pixels, drawn(ipa, "漢字", 80, 60, 5, 10 + ascent - ipaAscent).pixels);
}

TEST(FontFallback, LatinInIPAGothicDrawsWithoutMissingGlyphBoxes)
{
    const FontRequest request{"IPAGothic", -30};
    // The box now comes from IPAGothic, the first face of this request, so it has to be drawn
    // again.
    const Canvas box = drawn(request, kUnassigned, 60, 50, 5, 5);
    ASSERT_GT(inkOf(box), 0);
    // U+0174 is not in IPAGothic: it comes from a later face of the list.
    const FreeTypeFace ipa(faceFile("IPAGothic"));
    // Keeps the U+0174 case meaningful: it has to be a character that only fallback can supply.
    ASSERT_FALSE(ipa.hasChar(U'\u0174'));
    for (const char* text : {"A", "g", "&", "\u0174", "\u00E9"}) {
        SCOPED_TRACE(text);
        const Canvas c = drawn(request, text, 60, 50, 5, 5);
        EXPECT_GT(inkOf(c), 0);
        EXPECT_NE(c.pixels, box.pixels);
    }
}

// --- Styles ---

// Rows and columns of the pixels that differ between two drawings.
InkBox differingBox(const Canvas& a, const Canvas& b)
{
    // Stays empty when the drawings are equal. Both need the same size and an origin of 0,0.
    InkBox box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(TextStyles, BoldIsDarkerAndWider)
{
    for (const char* family : {"IPAGothic", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        const FontRequest plain{family, -30};
        FontRequest bold = plain;
        bold.bold = true;
        const Canvas p = drawn(plain, "漢H", 100, 50, 5, 5);
        const Canvas b = drawn(bold, "漢H", 100, 50, 5, 5);
        // More than a tenth darker, in integer arithmetic: 1000 of plain ink requires over 1100.
        EXPECT_GT(inkOf(b), inkOf(p) * 11 / 10);
        EXPECT_GT(inkBox(b).right, inkBox(p).right);
        // One pixel for the whole text is the least that holds for both families, whether the bold
        // is a face of its own or made from the regular one.
        EXPECT_GE(sizedFont(bold)->advance("漢H"), sizedFont(plain)->advance("漢H") + 1);
        // The cell stays the face's.
        EXPECT_EQ(sizedFont(bold)->metrics().ascent + sizedFont(bold)->metrics().descent,
                  sizedFont(plain)->metrics().ascent + sizedFont(plain)->metrics().descent);
    }
    // A face without a bold of its own is emboldened and widened by one pixel per glyph.
    EXPECT_EQ(sizedFont({"IPAGothic", -30, true})->advance("漢字"), 62);
}

// Horizontal centre of the ink in rows [from, to).
double inkCentre(const Canvas& c, int from, int to)
{
    // The mean column, weighted by darkness. Column 10 at 255 and column 12 at 85 give (2550 +
    // 1020) / 340 = 10.5. White weighs nothing, and rows without ink give 0 instead of a division
    // by zero.
    double sum = 0, weight = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < c.width; ++x) {
            const double w = 255 - static_cast<int>(c.at(x, y) & 0xFF);
            sum += w * x;
            weight += w;
        }
    return weight > 0 ? sum / weight : 0;
}

TEST(TextStyles, ItalicLeansTheTopRight)
{
    for (const char* family : {"IPAGothic", "Liberation Sans"}) {
        SCOPED_TRACE(family);
        FontRequest italic{family, -40};
        italic.italic = true;
        // The text is drawn with its cell top at row 5, so the baseline lies one ascent below
        // that.
        const int baseline = 5 + sizedFont(italic)->metrics().ascent;
        const Canvas p = drawn({family, -40}, "l", 60, 60, 10, 5);
        const Canvas i = drawn(italic, "l", 60, 60, 10, 5);
        // How far the ink above the lowest 20 rows lies to the right of the ink within them. An
        // upright \"l\" can have a lean of its own through a serif or hook, so the italic is
        // measured against it.
        const double plainLean = inkCentre(p, 0, baseline - 20) - inkCentre(p, baseline - 20, baseline);
        const double italicLean = inkCentre(i, 0, baseline - 20) - inkCentre(i, baseline - 20, baseline);
        EXPECT_GT(italicLean, plainLean + 2);
    }
}

// Every pixel that the line changes: full rows of the text colour over the text's advance.
void expectLineRows(const Canvas& plain, const Canvas& lined, int x, std::int64_t advance, int firstAllowed,
                    int lastAllowed, Pixel colour)
{
    // The glyphs are the same in both drawings, so what differs is the line itself. The assertion
    // after this leaves the helper only; the calling test goes on.
    const InkBox changed = differingBox(plain, lined);
    ASSERT_FALSE(changed.empty());
    EXPECT_GE(changed.top, firstAllowed);
    EXPECT_LE(changed.bottom, lastAllowed);
    EXPECT_EQ(changed.left, x);
    // The right edge is inclusive: x = 4 with an advance of 45 covers columns 4 to 48.
    EXPECT_EQ(changed.right, x + advance - 1);
    for (int y = changed.top; y <= changed.bottom; ++y)
        for (int px = 0; px < lined.width; ++px) {
            const bool onLine = px >= x && px < x + advance;
            // Within the advance each pixel has to be the exact text colour, so a gap or a blended
            // edge in the line fails. Outside it, the text colour may appear only where the plain
            // drawing had it.
            EXPECT_EQ(lined.at(px, y) == colour, onLine || plain.at(px, y) == colour) << px << "," << y;
            if (!onLine) {
                EXPECT_EQ(lined.at(px, y), plain.at(px, y));
            }
        }
}

TEST(TextStyles, UnderlineAndStrikeoutAddOnlyTheirLines)
{
    for (const char* family : {"IPAGothic", "Liberation Sans"})
        for (int height : {-12, -30, -61, 40}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(height));
            const FontRequest plain{family, height};
            FontRequest underline = plain;
            underline.underline = true;
            FontRequest strikeout = plain;
            strikeout.strikeout = true;
            const int x = 4, y = 3;
            const TextMetrics m = sizedFont(plain)->metrics();
            const int baselineRow = y + m.ascent; // first row below the baseline
            const std::int64_t advance = sizedFont(plain)->advance("漢g");
            // The spare columns and rows leave room for a line that runs too far to show up as a
            // difference instead of being clipped away.
            const int width = static_cast<int>(advance) + 10, height2 = m.ascent + m.descent + 10;
            const Canvas p = drawn(plain, "漢g", width, height2, x, y, kBlue);
            const Canvas u = drawn(underline, "漢g", width, height2, x, y, kBlue);
            const Canvas s = drawn(strikeout, "漢g", width, height2, x, y, kBlue);
            // The last row allowed is the first one below the cell, whose own rows end at y +
            // ascent + descent - 1.
            expectLineRows(p, u, x, advance, baselineRow, y + m.ascent + m.descent, kBlue);
            // The strikeout lies above the baseline and below the top quarter of the ascent.
            expectLineRows(p, s, x, advance, y + m.ascent / 4, baselineRow - 1, kBlue);
        }
}

// --- Rendering ---

TEST(TextRendering, CoverageIsBlendedPerChannelInEightBitValues)
{
    const FontRequest request{"IPAGothic", -23, false, true};
    // White on black gives the coverage itself: (0 × (255 − a) + 255 a + 127) div 255 = a.
    const Canvas coverage = drawn(request, "漢a", 60, 40, 3, 3, kWhitePixel, kBlackPixel);
    // The three channels differ in both colours, and red rises while green and blue fall, so
    // swapped channels or a blend in the wrong direction cannot go unnoticed.
    const Pixel background = 0xFF3C8AF0u, colour = 0xFFD01E64u;
    const Canvas blended = drawn(request, "漢a", 60, 40, 3, 3, colour, background);
    int partial = 0;
    for (std::size_t i = 0; i < coverage.pixels.size(); ++i) {
        const unsigned a = coverage.pixels[i] & 0xFF;
        // Equal channels mean that one coverage value serves the whole pixel; sub-pixel rendering
        // would give red, green and blue different values at the edges.
        ASSERT_EQ(coverage.pixels[i], 0xFF000000u | a << 16 | a << 8 | a);
        partial += a > 0 && a < 255;
        for (int shift : {0, 8, 16}) {
            const unsigned bg = (background >> shift) & 0xFF, fg = (colour >> shift) & 0xFF;
            // Adding 127 rounds to the nearest value. For red at coverage 128: 60 * 127 + 208 *
            // 128 = 34244, plus 127 is 34371, and dividing by 255 gives 134.
            EXPECT_EQ((blended.pixels[i] >> shift) & 0xFF, (bg * (255 - a) + fg * a + 127) / 255);
        }
        EXPECT_EQ(blended.pixels[i] >> 24, 0xFFu);
    }
    // A one-bit rendering would have coverage 0 and 255 only, and would pass the blend checks
    // above without testing any mixture.
    EXPECT_GT(partial, 20) << "grey-scale anti-aliasing";
}

TEST(TextRendering, BlendWithoutDivisionEqualsTheDividingFormulaForEveryValue)
{
    // Mismatches are counted and reported once, as the loops go through 256 * 256 * 256
    // combinations.
    int mismatches = 0;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t bg = 0; bg < 256; ++bg)
            for (std::uint32_t fg = 0; fg < 256; ++fg) {
                // Only the green channel is filled. The whole pixel is compared, so a carry or
                // remainder that spills into red or blue counts as a mismatch as well.
                const Pixel got = text::blendCoverage(0xFF000000u | bg << 8, fg << 8, a);
                mismatches += got != (0xFF000000u | ((bg * (255 - a) + fg * a + 127) / 255) << 8);
            }
    EXPECT_EQ(mismatches, 0);
}

// The row blend the glyphs are drawn with, over every coverage, existing and text value of a
// channel, in runs of every length up to a vector's width and past it, and through the row
// that passes over empty pieces.
TEST(TextRendering, RowBlendEqualsTheDividingFormulaForEveryValue)
{
    constexpr std::size_t kCount = 256 * 256;
    std::vector<std::uint8_t> coverage(kCount);
    std::vector<Pixel> existing(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        // The high byte of i is the coverage and the low byte the existing value, so each pair
        // occurs once. Green runs backwards and blue in steps of 7, which, being odd, also reaches
        // all 256 values.
        coverage[i] = static_cast<std::uint8_t>(i >> 8);
        existing[i] = 0xFF000000u | static_cast<Pixel>(i & 0xFF) << 16 | static_cast<Pixel>(255 - (i & 0xFF)) << 8
                      | static_cast<Pixel>((i * 7) & 0xFF);
    }
    const auto expectedChannel = [](std::uint32_t bg, std::uint32_t fg, std::uint32_t a) {
        return (bg * (255 - a) + fg * a + 127) / 255;
    };
    using Blend = void (*)(Pixel*, const std::uint8_t*, std::size_t, Pixel);
    const std::pair<const char*, Blend> blends[] = {{"run", text::blendCoverageRun}, {"row", text::blendCoverageRow}};
    for (const auto& [name, blend] : blends) {
        int mismatches = 0;
        for (std::uint32_t fg = 0; fg < 256; ++fg) {
            // The alpha byte is left at 0 on purpose of the check: the blended pixels have to keep
            // 0xFF whatever the text colour's top byte holds.
            const Pixel colour = fg << 16 | (255 - fg) << 8 | ((fg * 3) & 0xFF);
            // A fresh copy for each colour, because the blend writes over the row.
            std::vector<Pixel> row = existing;
            // Pieces of 1 to 37 pixels, so that every start and length meets the vectorised loop.
            for (std::size_t at = 0, length = 1 + fg % 37; at < kCount; at += length, length = length % 37 + 1)
                blend(row.data() + at, coverage.data() + at, std::min(length, kCount - at), colour);
            for (std::size_t i = 0; i < kCount; ++i) {
                Pixel want = 0xFF000000u;
                for (int shift : {0, 8, 16})
                    want |= expectedChannel((existing[i] >> shift) & 0xFF, (colour >> shift) & 0xFF, coverage[i])
                            << shift;
                mismatches += row[i] != want;
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
    }
}

// The same text drawn whole and through windows of other sizes and origins.
void expectSameThroughWindows(const FontRequest& request, std::string_view text, int width, int height, std::int64_t x,
                              std::int64_t y, int bandRows, int bandColumns)
{
    Canvas whole(width, height);
    sizedFont(request)->draw(whole.target(), x, y, text, kBlue);
    // Two blank canvases would be equal as well, so the whole drawing must show something first.
    ASSERT_GT(std::count_if(whole.pixels.begin(), whole.pixels.end(), [](Pixel p) { return p != kWhitePixel; }), 0);
    Canvas assembled(width, height);
    for (int top = 0; top < height; top += bandRows)
        for (int left = 0; left < width; left += bandColumns) {
            // The last band takes what is left: 40 rows in bands of 7 end with one of 5.
            const int rows = std::min(bandRows, height - top), columns = std::min(bandColumns, width - left);
            // The band gets its place as origin while the text keeps the same x and y, so clipping
            // against the target is all that differs between the draws.
            Canvas band(columns, rows, kWhitePixel, left, top);
            sizedFont(request)->draw(band.target(), x, y, text, kBlue);
            // Both sides are indexed in drawing coordinates; band.at() subtracts the band's
            // origin.
            for (int by = top; by < top + rows; ++by)
                for (int bx = left; bx < left + columns; ++bx)
                    assembled.pixels[static_cast<std::size_t>(by) * width + bx] = band.at(bx, by);
        }
    EXPECT_EQ(assembled.pixels, whole.pixels);
}

TEST(TextRendering, BandsGiveTheSamePixelsAsTheWhole)
{
    // All four styles at once, so that emboldened edges, the slant and both lines cross the band
    // borders too.
    const FontRequest styled{"IPAGothic", -30, true, true, true, true};
    const int cell = sizedFont(styled)->metrics().ascent + sizedFont(styled)->metrics().descent;
    // Half the height rounded up, so that two bands always suffice: a cell of 31 gives 37 rows,
    // split into 19 and 18.
    expectSameThroughWindows(styled, "漢A g字", 240, cell + 6, 3, 3, (cell + 6 + 1) / 2, 240); // two halves
    expectSameThroughWindows(styled, "漢A g字", 240, cell + 6, 3, 3, 7, 240);
    expectSameThroughWindows(styled, "漢A g字", 240, cell + 6, 3, 3, 5, 13);
    // Partly left of and above the strip.
    expectSameThroughWindows({"Liberation Sans", -40, false, false, true}, "Wg漢", 80, 40, -17, -9, 6, 11);
}

TEST(TextRendering, LargeGlyphsKeptAsOutlinesClipTheSameWay)
{
    // At 2500 pixels a kanji's coverage is far past what the cache keeps.
    const FontRequest huge{"IPAGothic", -2500};
    // The negative position puts the window 1100 pixels into the glyph's cell and 1200 down, so
    // each band shows a small part of one very large outline.
    expectSameThroughWindows(huge, "漢", 300, 300, -1100, -1200, 100, 300);
    expectSameThroughWindows(huge, "漢", 300, 300, -1100, -1200, 37, 128);
}

TEST(TextRendering, OutlineAndCoveragePathsGiveTheSamePixels)
{
    const FaceFile file = faceFile("IPAGothic");
    const auto face = text::FontFace::open(file.path, file.index);
    ASSERT_NE(face, nullptr);
    // Made for this test, which hands it back to the face at the end.
    FT_Size size = face->newSize(150);
    ASSERT_NE(size, nullptr);
    for (text::GlyphStyle style : {text::GlyphStyle{}, text::GlyphStyle{true, true}}) {
        const text::GlyphImage kept = face->rasterise(size, face->glyphOf(U'漢'), style);
        // The last argument, 0, leads to an outline instead of stored coverage at a size where
        // coverage would normally be kept; the two assertions below confirm that both forms are
        // really being compared.
        const text::GlyphImage outline = face->rasterise(size, face->glyphOf(U'漢'), style, 0);
        ASSERT_FALSE(kept.keptAsOutline);
        ASSERT_TRUE(outline.keptAsOutline);
        // Both forms have to report the same box, since position and clipping depend on it.
        EXPECT_EQ(std::tie(kept.left, kept.top, kept.width, kept.rows),
                  std::tie(outline.left, outline.top, outline.width, outline.rows));
        Canvas a(200, 200), b(200, 200);
        text::blendGlyph(a.target(), kept, 20, 170, kBlue);
        text::blendGlyph(b.target(), outline, 20, 170, kBlue);
        EXPECT_EQ(a.pixels, b.pixels);
        // Guards against both blends having drawn nothing.
        EXPECT_NE(a.pixels, Canvas(200, 200).pixels);
    }
    face->releaseSize(size);
}

TEST(TextRendering, HugeCoordinatesDrawNothingAndDoNotOverflow)
{
    const FontRequest request{"Liberation Sans", -30, true, true, true, true};
    // The expected result of each case: a blank white canvas.
    const Canvas untouched(50, 50);
    for (auto [x, y] : std::initializer_list<std::pair<std::int64_t, std::int64_t>>{
             {INT64_MAX, 0}, {INT64_MAX - 5, INT64_MAX - 5}, {INT64_MIN, INT64_MIN}, {0, INT64_MAX}, {0, INT64_MIN},
             {-1'000'000'000'000, 10}}) {
        // At these extremes, adding an advance or a glyph offset to the coordinate could overflow
        // a signed 64-bit value, which is undefined behaviour. The last case does not fit in 32
        // bits either, so narrowing it would change the position.
        Canvas c(50, 50);
        sizedFont(request)->draw(c.target(), x, y, "AAAAAAAAAA漢", kBlue);
        EXPECT_EQ(c.pixels, untouched.pixels) << x << "," << y;
    }
    // A target without pixels: there is nothing to compare, and the call has to return.
    Canvas empty(0, 0);
    sizedFont(request)->draw(empty.target(), 0, 0, "A", kBlue);
}

TEST(TextRendering, SizesPastTheLimitAreRefusedWithTheMessage)
{
    for (auto [height, shown] : std::initializer_list<std::pair<int, const char*>>{
             {32768, "32768"}, {-32768, "32768"}, {INT_MAX, "2147483647"}, {INT_MIN, "2147483648"}}) {
        // The message gives the size without its sign. INT_MIN has no positive counterpart in int,
        // so 2147483648 requires a wider type before negation.
        test::expectSystemError([&] { sizedFont({"IPAGothic", height}); }, std::string("文字の大きさ ") + shown + " ピクセルは描画できません");
    }
    // The largest size is drawn, clipped to the window.
    const auto largest = sizedFont({"IPAGothic", -32767});
    EXPECT_EQ(largest->advance("漢"), 32767);
    Canvas c(64, 64);
    // Shows 64 x 64 pixels from the inside of a glyph 32767 pixels wide.
    largest->draw(c.target(), -16000, -15000, "漢", kBlue);
    // Ink is read from the blue byte: a fully covered kBlue pixel adds 255 - 160 = 95, so any
    // stroke in the window makes the sum positive.
    EXPECT_GT(inkOf(c), 0);
    EXPECT_EQ(sizedFont({"IPAGothic", 32767})->metrics().ascent + sizedFont({"IPAGothic", 32767})->metrics().descent,
              32767);
}

TEST(TextRendering, ThreadsDrawingAtOnceGetTheSamePixels)
{
    const std::vector<FontRequest> requests = {
        {"IPAGothic", -37}, {"Liberation Sans", -41, true}, {"IPAPGothic", 45, false, true, true}};
    const std::string text = "漢字かなカナAbcgjQ&";
    std::vector<std::vector<Pixel>> reference;
    // Nothing cached yet for these sizes: the first draws rasterise while others read.
    std::vector<std::thread> threads;
    // Sized before the threads start: each writes to its own element and the vector does not move,
    // so the results need no lock. 24 threads over three requests put eight on each font.
    std::vector<std::vector<Pixel>> results(24);
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            // `t` is captured by value because the loop changes it while the threads run.
            Canvas c(700, 60);
            sizedFont(requests[t % requests.size()])->draw(c.target(), 2, 2, text, kBlue);
            results[t] = std::move(c.pixels);
        });
    // The results may be read only after every thread has ended.
    for (std::thread& t : threads)
        t.join();
    // The reference is drawn on this thread after the joins, without any competition.
    for (std::size_t t = 0; t < results.size(); ++t)
        EXPECT_EQ(results[t], drawn(requests[t % requests.size()], text, 700, 60, 2, 2, kBlue).pixels) << t;
}

// --- One rendering whatever the account says ---

// What the parent and the child both draw.
std::vector<Pixel> determinismScene()
{
    // Three requests at rows 2, 47 and 92, which between them use a substituted name, bold,
    // italic, underline and strikeout. Parent and child have to draw exactly the same scene for
    // their bytes to be comparable.
    Canvas c(400, 140);
    int y = 2;
    for (const FontRequest& request : {FontRequest{"ＭＳ ゴシック", -30}, FontRequest{"Arial", -27, true, true, true},
                                 FontRequest{"IPAPGothic", 31, false, false, false, true}}) {
        sizedFont(request)->draw(c.target(), 3, y, "漢字Ag&かな", kBlue);
        y += 45;
    }
    return c.pixels;
}

// Both a switch and a path: the child test skips itself unless this variable is set, and writes
// its pixels to the file it names.
constexpr const char* kChildOutput = "PELVORAN_TEXT_CHILD_OUTPUT";

// Runs only as the child of the test below, under its hostile configuration.
TEST(TextDeterminismChild, DrawsTheScene)
{
    const char* output = std::getenv(kChildOutput);
    if (output == nullptr)
        GTEST_SKIP() << "run by TextDeterminism";
    // The hostile settings are in force for fontconfig's users.
    FcInit();
    // Asks fontconfig directly, without the engine. If the configuration had not been picked up,
    // equal pixels would prove nothing.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    // Each starting value is the opposite of what is expected or out of range, so a property that
    // is missing from the match fails the checks below.
    int hintStyle = -1;
    FcBool antialias = FcTrue, embolden = FcFalse;
    FcPatternGetInteger(match, FC_HINT_STYLE, 0, &hintStyle);
    FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    EXPECT_EQ(hintStyle, FC_HINT_FULL);
    EXPECT_EQ(antialias, FcFalse);
    EXPECT_EQ(embolden, FcTrue);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    const std::vector<Pixel> scene = determinismScene();
    // Raw pixels in memory order, which the parent reads back on the same machine. The temporary
    // stream is closed at the end of the statement, so the file is complete before the process
    // exits.
    std::ofstream(output, std::ios::binary)
        .write(reinterpret_cast<const char*>(scene.data()), static_cast<std::streamsize>(scene.size() * sizeof(Pixel)));
}

TEST(TextDeterminism, SamePixelsUnderAHostileFontconfigAndFreeTypeEnvironment)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("pelvoran-text-home-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / ".config/fontconfig");
    // The \"pattern\" rules change the request before matching and the \"font\" rules the font
    // that was matched, so the settings reach a program at both stages. The stream closes with the
    // statement, before the child is started.
    std::ofstream(home / ".config/fontconfig/fonts.conf") << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdlegacy</const></edit>
  </match>
  <match target="pattern">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="dpi" mode="assign"><double>144</double></edit>
    <edit name="scale" mode="assign"><double>1.5</double></edit>
  </match>
</fontconfig>
)";
    const std::string output = (home / "scene.raw").string();

    // A new process is needed because this one may already have initialised fontconfig and
    // FreeType, which read their settings at start-up.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, so the parent's environment stays as it was.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        // Turns stem darkening on for the autofitter and CFF fonts and selects the older TrueType
        // bytecode interpreter, each of which can change glyph shapes.
        setenv("FREETYPE_PROPERTIES",
               "autofitter:no-stem-darkening=0 cff:no-stem-darkening=0 truetype:interpreter-version=35", 1);
        setenv("QT_SCALE_FACTOR", "1.5", 1);
        setenv(kChildOutput, output.c_str(), 1);
        // Starts this same test program again, limited to the one child test. execl returns only
        // on failure, and the cast makes the closing null a pointer in the variable argument list.
        execl("/proc/self/exe", "text_engine_tests", "--gtest_filter=TextDeterminismChild.DrawsTheScene",
              static_cast<char*>(nullptr));
        // Ends the forked copy at once, without running the parent's exit handlers or remaining
        // tests; 127 then fails the status check.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child's own expectations count here too, since a failed test gives a non-zero exit
    // status.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    // Drawn in the parent's ordinary environment.
    const std::vector<Pixel> expected = determinismScene();
    std::vector<Pixel> got(expected.size());
    std::ifstream in(output, std::ios::binary);
    in.read(reinterpret_cast<char*>(got.data()), static_cast<std::streamsize>(got.size() * sizeof(Pixel)));
    // A missing or short file is caught here. This also covers a child that skipped its test, as
    // that exits with 0 but writes nothing.
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(got.size() * sizeof(Pixel)));
    EXPECT_EQ(got, expected);
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace pelvoran
