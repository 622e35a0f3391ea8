// The process's one FreeType library, with its rendering properties fixed by the program.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace pelvoran::text {

// Built with the default modules but without FREETYPE_PROPERTIES from the environment, and
// with stem darkening off in every hinter, so glyph coverage is the same on every account.
FT_Library freetypeLibrary();

// FreeType lets different faces load and render glyphs on different threads at once, but
// creating and destroying faces of one library must not overlap: hold this around both.
std::mutex& faceLifetimeMutex();

} // namespace pelvoran::text
