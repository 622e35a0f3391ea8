// The raster surface built once more with the release build's surface cap, for the target that
// renders at that cap. Linked as an object of its own, it comes before the render library on
// the link line, so the library's copy, built with the fuzz build's lower cap, is never taken;
// the target checks RasterSurface::byteLimit() at start-up all the same.
#undef PELVORAN_SURFACE_BYTE_LIMIT
#define PELVORAN_SURFACE_BYTE_LIMIT PELVORAN_RELEASE_SURFACE_BYTE_LIMIT
#include "render/raster_surface.cpp"
