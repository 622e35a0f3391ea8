// Which faces draw a family: fontconfig's sorted list for a family, weight and slant, after
// the Windows-name substitutions. Only each face's file, index, names, style and coverage are
// taken; fontconfig's rendering properties are never read.
#pragma once

#include "render/text/char_coverage.h"

#include <memory>
#include <string>
#include <vector>

namespace pelvoran::text {

struct FaceRef {
    std::string file;
    int index = 0;      // FreeType's face index (named instance in bits 16 and up)
    std::string family; // the face's first family name
    bool syntheticBold = false;   // bold asked for, the face is lighter than demibold
    bool syntheticItalic = false; // italic asked for, the face is upright
    std::shared_ptr<const CharCoverage> coverage;

    bool covers(char32_t c) const { return coverage && coverage->covers(c); }
};

// The faces in fontconfig's order: the best match first, then those that add coverage.
// Never empty unless no outline font is installed at all.
struct FaceChain {
    std::vector<FaceRef> faces;
};

// Cached per family and style (bounded); thread-safe. A chain fontconfig gave in an earlier
// run comes from the face cache while nothing fontconfig read has changed (face_cache.h).
std::shared_ptr<const FaceChain> faceChain(const std::string& utf8Family, bool bold, bool italic);

// The first family names of the installed outline faces, sorted bytewise, unique.
std::vector<std::string> installedFamilies();

} // namespace pelvoran::text
