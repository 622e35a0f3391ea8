/*
 * Opens font files once per path and index and serves glyph numbers, advances and images from
 * them. FreeType and HarfBuzz read the same bytes, held in one blob for the life of the face.
 * Making and destroying FreeType faces goes through the process-wide lifetime lock, while work on
 * sizes and glyphs of one face takes that face's own lock. A size from newSize goes back through
 * releaseSize or ends with its face.
 */
#include "render/text/font_face.h"

#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include <map>
#include <mutex>
#include <utility>

namespace pelvoran::text {
namespace {

DesignMetrics readDesign(FT_Face face)
{
    DesignMetrics d;
    d.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Without usable Windows metrics the
    // general ones serve; their descender is negative below the baseline, so -200 becomes a
    // descent of 200.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        d.winAscent = os2->usWinAscent;
        d.winDescent = os2->usWinDescent;
    } else {
        d.winAscent = face->ascender;
        d.winDescent = -face->descender;
    }
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        d.strikeoutPosition = os2->yStrikeoutPosition;
        d.strikeoutThickness = os2->yStrikeoutSize;
    }
    if (face->underline_thickness > 0) {
        d.underlinePosition = face->underline_position;
        d.underlineThickness = face->underline_thickness;
    }
    return d;
}

// FreeType does not copy the bytes, so the blob must outlive the face; the destructor keeps to
// that order.
FT_Face newFace(hb_blob_t* blob, int index)
{
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    FT_Face face = nullptr;
    std::lock_guard lock(faceLifetimeMutex());
    if (FT_New_Memory_Face(freetypeLibrary(), reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length),
                           index, &face)
        != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

} // namespace

std::shared_ptr<const FontFace> FontFace::open(const std::string& file, int index)
{
    // Never destroyed: sizes and glyph images may still refer to a face while the process ends.
    static auto* const mutex = new std::mutex;
    static auto* const faces = new std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>>;
    std::lock_guard lock(*mutex);
    auto& opened = *faces;
    auto key = std::make_pair(file, index);
    if (auto found = opened.find(key); found != opened.end())
        return found->second;

    std::shared_ptr<FontFace> face(new FontFace);
    face->index_ = index;
    face->blob_ = hb_blob_create_from_file_or_fail(file.c_str());
    face->ft_ = face->blob_ != nullptr ? newFace(face->blob_, index) : nullptr;
    if (face->ft_ == nullptr) {
        // A failure is remembered as null, so the same file is not tried again.
        opened.emplace(std::move(key), nullptr);
        return nullptr;
    }
    face->design_ = readDesign(face->ft_);
    // HarfBuzz numbers the faces of a collection in the low 16 bits, FreeType puts the named
    // instance of a variable font above them.
    face->hbFace_ = hb_face_create(face->blob_, static_cast<unsigned>(index) & 0xFFFF);
    face->hbFont_ = hb_font_create(face->hbFace_);
    // Index 0x20001 is face 1 of the collection with named instance 2. FreeType counts instances
    // from 1 and HarfBuzz from 0, hence the subtraction.
    if (const unsigned instance = static_cast<unsigned>(index) >> 16; instance > 0)
        hb_font_set_var_named_instance(face->hbFont_, instance - 1);
    hb_font_make_immutable(face->hbFont_);
    opened.emplace(std::move(key), face);
    return face;
}

FontFace::~FontFace()
{
    if (ft_ != nullptr) {
        std::lock_guard lock(faceLifetimeMutex());
        FT_Done_Face(ft_); // with its sizes
    }
    hb_font_destroy(hbFont_);
    hb_face_destroy(hbFace_);
    hb_blob_destroy(blob_);
}

std::uint32_t FontFace::glyphOf(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(hbFont_, c, &glyph) == 0)
        return 0;
    return glyph;
}

std::int64_t FontFace::advanceUnits(std::uint32_t glyph) const
{
    // A negative advance counts as zero.
    return std::max<std::int64_t>(0, hb_font_get_glyph_h_advance(hbFont_, glyph));
}

FT_Size FontFace::newSize(int ppem) const
{
    std::lock_guard lock(freetypeMutex_);
    FT_Size size = nullptr;
    if (FT_New_Size(ft_, &size) != 0)
        return nullptr;
    // The pixel size applies to the active size, so activation must come first.
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(ppem)) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    return size;
}

void FontFace::releaseSize(FT_Size size) const
{
    std::lock_guard lock(freetypeMutex_);
    FT_Done_Size(size);
}

GlyphImage FontFace::rasterise(FT_Size size, std::uint32_t glyph, GlyphStyle style, std::size_t largestCoverage) const
{
    std::lock_guard lock(freetypeMutex_);
    // Another size of this face may have been active last, so it is set again under the lock.
    if (FT_Activate_Size(size) != 0)
        return {};
    return rasteriseGlyph(ft_, glyph, style, largestCoverage);
}

} // namespace pelvoran::text
