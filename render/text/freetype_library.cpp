#include "render/text/freetype_library.h"

#include FT_MODULE_H
#include FT_DRIVER_H

#include <cstdlib>
#include <new>

namespace pelvoran::text {
namespace {

void* allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void release(FT_Memory, void* block) { std::free(block); }
void* reallocate(FT_Memory, long, long newSize, void* block)
{
    return std::realloc(block, static_cast<std::size_t>(newSize));
}

FT_MemoryRec_ memoryFunctions{nullptr, allocate, release, reallocate};

} // namespace

FT_Library freetypeLibrary()
{
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        // FT_Init_FreeType would also apply FREETYPE_PROPERTIES; FT_New_Library does not.
        if (FT_New_Library(&memoryFunctions, &made) != 0)
            throw std::bad_alloc();
        FT_Add_Default_Modules(made);
        // This FreeType's defaults, stated so that another build's defaults cannot move the
        // coverage: no stem darkening (a driver without the property ignores the call).
        const FT_Bool noDarkening = 1;
        for (const char* module : {"autofitter", "cff", "type1", "t1cid"})
            FT_Property_Set(made, module, "no-stem-darkening", &noDarkening);
        return made;
    }();
    return library;
}

std::mutex& faceLifetimeMutex()
{
    static auto* const mutex = new std::mutex; // never destroyed: faces may outlive static objects
    return *mutex;
}

} // namespace pelvoran::text
