// Project files from anywhere, loaded and rendered with the surface cap of the release build
// (1 GiB) instead of the fuzz build's lower one, so that the largest strips a user can draw are
// met too. No export: the render is what the cap bounds. The system's error is an expected
// outcome; a crash, a sanitizer report, a refused allocation or an input that runs past
// scripts/fuzz.sh's time limit is a fault.
#include "document/system_error.h"
#include "files/project_file.h"
#include "fuzz/fuzz_support.h"
#include "render/strip_renderer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pelvoran::RasterSurface::setByteLimit(PELVORAN_RELEASE_SURFACE_BYTE_LIMIT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelvoran;
    const std::string& input = fuzz::writeProjectInput(data, size);

    TileDocument document;
    DocumentSettings settings;
    // The input is the file alone; its length picks the anti-aliasing, so all three are met.
    constexpr AntialiasMode kModes[] = {AntialiasMode::None, AntialiasMode::Samples2x2, AntialiasMode::Samples4x4};
    NoPreview preview;
    StripRenderer renderer;
    try {
        loadProject(input, document, settings);
        renderer.render(document, settings, TileFont::startUp(), kModes[size % 3], preview);
    } catch (const SystemError&) {
    }
    return 0;
}
